/*
 * Exports Material to Lua, with its shader name, colour, main texture and that texture's offset
 * and scale as properties, and values looked up by name as get and set methods. The by-name
 * methods are lambdas that take a std::string and forward it. Asset is the base class, so
 * RegisterAsset has to run on the state first.
 */
#include "platform/engine/assets/Material.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterMaterial(State& state) {
    using engine::Material;
    // Select picks the one-argument SetColor for the color property. SetColor also has an overload
    // taking a name and a colour, so a bare member pointer would be ambiguous; that overload is
    // bound as the SetColor method.
    lua::Class<Material, engine::Asset>(state, "Material")
        .Constructor([](const std::string& shader) { return std::make_shared<Material>("", shader); })
        .Property("shaderName", [](const Material& m) { return m.shaderName(); },
                  [](Material& m, const std::string& name) { m.SetShaderName(name); })
        .Property("color", &Material::color, lua::Select<void(engine::Color)>(&Material::SetColor))
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
        .Property("mainTexOffset", &Material::mainTexOffset, &Material::SetMainTexOffset)
        .Property("mainTexScale", &Material::mainTexScale, &Material::SetMainTexScale)
        .Method("GetTexOffset", [](const Material& m, const std::string& name) { return m.GetTexOffset(name); })
        .Method("SetTexOffset", [](Material& m, const std::string& name, engine::Vector2 v) { m.SetTexOffset(name, v); })
        .Method("GetTexScale", [](const Material& m, const std::string& name) { return m.GetTexScale(name); })
        .Method("SetTexScale", [](Material& m, const std::string& name, engine::Vector2 v) { m.SetTexScale(name, v); })
        .Method("HasProperty", [](const Material& m, const std::string& name) { return m.HasProperty(name); })
        .Method("GetColor", [](const Material& m, const std::string& name) { return m.GetColor(name); })
        .Method("SetColor", [](Material& m, const std::string& name, engine::Color c) { m.SetColor(name, c); })
        .Method("GetFloat", [](const Material& m, const std::string& name) { return m.GetFloat(name); })
        .Method("SetFloat", [](Material& m, const std::string& name, float v) { m.SetFloat(name, v); })
        .Method("GetTexture", [](const Material& m, const std::string& name) { return m.GetTexture(name); })
        .Method("SetTexture", [](Material& m, const std::string& name, std::shared_ptr<engine::Texture2D> t) {
            // t is already this call's own shared_ptr, so it is moved on instead of being counted
            // again.
            m.SetTexture(name, std::move(t));
        });
}

}  // namespace lua::bindings
