#pragma once
// A rectangle of a texture with a pivot. The sprite keeps its texture alive.
//
// A late-bound sprite names an atlas tag and a sprite of that atlas instead: it has no texture
// of its own, and whoever draws it takes the sprite of that name from the atlas bound for the tag
// (AtlasRegistry), drawing nothing while there is none.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/assets/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    static constexpr AssetType staticType = AssetType::Sprite;

    // rect in texture pixels from the bottom-left corner; pivot as fractions of the rect
    // ((0, 0) bottom-left, (0.5, 0.5) centre). Throws std::invalid_argument for a null
    // texture, an empty rect or one that leaves the texture, or pixelsPerUnit <= 0.
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
           float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);
    // Named spriteName, with no texture and an empty rect. Empty texts throw std::invalid_argument.
    static std::shared_ptr<Sprite> LateBound(std::string atlasTag, std::string spriteName);
    // The late-bound form as scenes and packs write it, {"atlas": TAG, "sprite": NAME}: whether a
    // JSON value takes that form, and the sprite it names (std::invalid_argument for a bad one).
    static bool IsLateBoundJson(const nlohmann::ordered_json& value);
    static std::shared_ptr<Sprite> FromLateBoundJson(const nlohmann::ordered_json& value);

    AssetType GetAssetType() const override { return staticType; }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    bool IsLateBound() const { return !atlasTag_.empty(); }
    // The tag of the atlas a late-bound sprite waits for; empty for any other sprite.
    const std::string& atlasTag() const { return atlasTag_; }

    // The tinted texel at (u, v) across the rect, both 0..1 from its bottom-left, filtered
    // bilinearly but never past the rect's outer pixel centres. Only for a sprite with a texture.
    Color Sample(Vector2 uv, Color tint = {1, 1, 1, 1}) const;

private:
    struct LateBoundTag {};
    Sprite(LateBoundTag, std::string atlasTag, std::string spriteName);

    std::shared_ptr<Texture2D> texture_;
    std::string atlasTag_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
