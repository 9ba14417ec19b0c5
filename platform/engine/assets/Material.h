#pragma once
// A shader name with named colour, float and texture properties. Nothing is drawn; the
// properties are what components and scripts read and set.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/assets/Texture2D.h"

namespace engine {

class Material : public Asset {
public:
    static constexpr AssetType staticType = AssetType::Material;

    explicit Material(std::string name, std::string shaderName = "Default");

    AssetType GetAssetType() const override { return staticType; }

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string name) { shaderName_ = std::move(name); }

    // A property of any kind with that name.
    bool HasProperty(std::string_view name) const;
    // Missing properties read as (0, 0, 0, 0), 0 and null.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    // The conventional "_Color" and "_MainTex" properties.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Per texture property: where the texture starts and how often it repeats across the surface.
    // Unset ones read as offset (0, 0) and scale (1, 1).
    Vector2 GetTexOffset(std::string_view name) const;
    void SetTexOffset(std::string_view name, Vector2 offset);
    Vector2 GetTexScale(std::string_view name) const;
    void SetTexScale(std::string_view name, Vector2 scale);
    Vector2 mainTexOffset() const { return GetTexOffset("_MainTex"); }
    void SetMainTexOffset(Vector2 offset) { SetTexOffset("_MainTex", offset); }
    Vector2 mainTexScale() const { return GetTexScale("_MainTex"); }
    void SetMainTexScale(Vector2 scale) { SetTexScale("_MainTex", scale); }

    // A new material with the same shader and properties, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& textures() const { return textures_; }

private:
    std::string shaderName_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::map<std::string, Vector2, std::less<>> scales_;
};

}  // namespace engine
