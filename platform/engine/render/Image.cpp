/*
 * Trims the base graphic's quad to the fill amount and resolves the sprite through the atlas
 * registry at each request, so the image itself caches no lookup.
 */
#include "platform/engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/atlases/AtlasRegistry.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetAllDirty();
}

std::shared_ptr<Sprite> Image::GetDrawnSprite() const { return AtlasRegistry::Resolve(sprite_); }

bool Image::IsWaitingForSprite() const { return sprite_ && sprite_->IsLateBound() && !GetDrawnSprite(); }

void Image::SetFillAmount(float amount) {
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    Graphic::OnPopulateMesh(vertices);
    // The code below indexes four corners, so other vertex counts are left alone.
    if (vertices.size() != 4) return;
    if (fillAmount_ <= 0.0f) {
        vertices.clear();
        return;
    }
    // The right edge moves left: bottom-left, top-left, top-right, bottom-right.
    const float left = vertices[0].position.x;
    // From -50 to 50 at fill 0.25, the right edge lands at -25. Its u becomes 0.25 as well, which
    // crops the picture instead of squeezing it.
    const float right = left + (vertices[3].position.x - left) * fillAmount_;
    vertices[2].position.x = vertices[3].position.x = right;
    vertices[2].uv0.x = vertices[3].uv0.x = fillAmount_;
}

}  // namespace engine
