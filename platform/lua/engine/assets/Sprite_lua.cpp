/*
 * Exports Sprite and SpriteAtlas to Lua, both with Asset as their base, so RegisterAsset comes
 * first. Scripts make sprites with Create or take them from an atlas by name, and the sprite
 * properties have getters only.
 */
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/SpriteAtlas.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::Sprite;
using engine::SpriteAtlas;
}  // namespace

void RegisterSprite(State& state) {
    lua::Class<Sprite, engine::Asset>(state, "Sprite")
        .Static("Create",
                [](std::shared_ptr<engine::Texture2D> texture, engine::Rect rect, engine::Vector2 pivot) {
                    // A function pointer carries no default arguments, so the three-argument form
                    // needs this lambda; the Create after it exposes the full parameter list.
                    return Sprite::Create(std::move(texture), rect, pivot);
                })
        .Static("Create", &Sprite::Create)
        .Property("texture", &Sprite::texture)
        .Property("rect", &Sprite::rect)
        .Property("pivot", &Sprite::pivot)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit);
    lua::Class<SpriteAtlas, engine::Asset>(state, "SpriteAtlas")
        .Property("tag", &SpriteAtlas::tag)
        .Property("spriteCount", &SpriteAtlas::spriteCount)
        .Method("GetSprite", [](const SpriteAtlas& a, const std::string& name) { return a.GetSprite(name); })
        .Method("GetSprites", &SpriteAtlas::GetSprites)
        .Method("CanBindTo", [](const SpriteAtlas& a, const Sprite& s) { return a.CanBindTo(&s); });
}

}  // namespace lua::bindings
