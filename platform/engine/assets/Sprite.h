#pragma once
// A rectangle of a texture with a pivot. The sprite keeps its texture alive.
#include <memory>
#include <string>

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

    AssetType GetAssetType() const override { return staticType; }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
