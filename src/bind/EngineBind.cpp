#include "src/bind/EngineBind.h"

#include <cstdint>
#include <string>

#include "platform/engine/AssetBundleManifest.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Font.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/lua/Class.h"

namespace bind {

void BindEngine(lua::State& state) {
    using namespace engine;
    lua::Class<Object>(state, "engine.Object")
        .Property("name", [](const Object& o) { return o.GetName(); },
                  [](Object& o, const std::string& name) { o.SetName(name); })
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.GetInstanceID()); });
    lua::Class<SceneObject, Object>(state, "engine.SceneObject")
        .Property("activeSelf", &SceneObject::IsActiveSelf)
        .Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
        .Method("SetActive", &SceneObject::SetActive);
    lua::Class<Component, Object>(state, "engine.Component")
        .Property("sceneObject", [](const Component& c) { return &c.GetSceneObject(); });
    lua::Class<Behaviour, Component>(state, "engine.Behaviour")
        .Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled);
    BindEngineAssets(state);
}

// The asset kinds resource packs hold. Their class tables are also the types scripts put in the
// asset type tables of ResourceManager's loads.
void BindEngineAssets(lua::State& state) {
    using namespace engine;
    lua::Class<Asset, Object>(state, "engine.Asset");
    lua::Class<TextAsset, Asset>(state, "engine.TextAsset")
        .Property("text", [](const TextAsset& t) { return t.text(); })
        .Property("bytes", [](const TextAsset& t) { return t.bytes(); });
    lua::Class<Texture2D, Asset>(state, "engine.Texture2D")
        .Property("width", &Texture2D::width)
        .Property("height", &Texture2D::height);
    lua::Class<Sprite, Asset>(state, "engine.Sprite")
        .Property("texture", [](const Sprite& s) { return s.texture(); })
        .Property("rect", &Sprite::rect)
        .Property("pivot", &Sprite::pivot)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit);
    lua::Class<SpriteAtlas, Asset>(state, "engine.SpriteAtlas")
        .Property("tag", [](const SpriteAtlas& a) { return a.tag(); })
        .Property("spriteCount", &SpriteAtlas::spriteCount)
        .Method("GetSprite", [](const SpriteAtlas& a, const std::string& name) { return a.GetSprite(name); });
    lua::Class<Material, Asset>(state, "engine.Material")
        .Property("shaderName", [](const Material& m) { return m.shaderName(); });
    lua::Class<Font, Asset>(state, "engine.Font").Property("fontSize", &Font::fontSize);
    lua::Class<Prefab, Asset>(state, "engine.Prefab");
    lua::Class<AssetBundleManifest, Asset>(state, "engine.AssetBundleManifest")
        .Method("GetAllAssetBundles", &AssetBundleManifest::GetAllAssetBundles)
        .Method("GetDirectDependencies",
                [](const AssetBundleManifest& m, const std::string& pack) { return m.GetDirectDependencies(pack); })
        .Method("GetAllDependencies",
                [](const AssetBundleManifest& m, const std::string& pack) { return m.GetAllDependencies(pack); });
}

}  // namespace bind
