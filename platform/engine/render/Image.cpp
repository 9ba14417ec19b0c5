#include "platform/engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetFillAmount(float amount) {
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    Graphic::OnPopulateMesh(vertices);
    if (vertices.size() != 4) return;
    if (fillAmount_ <= 0.0f) {
        vertices.clear();
        return;
    }
    // The right edge moves left: bottom-left, top-left, top-right, bottom-right.
    const float left = vertices[0].position.x;
    const float right = left + (vertices[3].position.x - left) * fillAmount_;
    vertices[2].position.x = vertices[3].position.x = right;
    vertices[2].uv0.x = vertices[3].uv0.x = fillAmount_;
}

}  // namespace engine
