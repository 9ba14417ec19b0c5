/*
 * Draws a sprite's rectangle as a quad. GetWorldCorners turns size and pivot into four world
 * points, from which GetBounds builds a box and Draw a screen quad coloured by Shade.
 */
#include "platform/engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Rasterizer.h"
#include "platform/engine/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

// Negative sizes lose their sign, which keeps left <= right and bottom <= top in GetWorldCorners.
void SpriteRenderer::SetSize(Vector2 size) { size_ = {std::fabs(size.x), std::fabs(size.y)}; }

std::array<Vector3, 4> SpriteRenderer::GetWorldCorners() const {
    // The pivot is a fraction of the size and lands on the transform's origin: size (2, 1) with
    // pivot (0.5, 0.5) spans -1 to 1 across and -0.5 to 0.5 up.
    const float left = -pivot_.x * size_.x;
    const float bottom = -pivot_.y * size_.y;
    const float right = left + size_.x;
    const float top = bottom + size_.y;
    const Transform& transform = GetTransform();
    // Runs bottom-left, top-left, top-right, bottom-right; Draw passes the corners to FillQuad in
    // this order.
    return {transform.TransformPoint({left, bottom, 0}), transform.TransformPoint({left, top, 0}),
            transform.TransformPoint({right, top, 0}), transform.TransformPoint({right, bottom, 0})};
}

Bounds SpriteRenderer::GetBounds() const {
    const auto corners = GetWorldCorners();
    Vector3 low = corners[0], high = corners[0];
    for (const Vector3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    // Extents are half the box's size: corners from x = 1 to x = 5 give centre 3 and extent 2.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void SpriteRenderer::Draw(const Camera& camera, Framebuffer& target, Rect clip) const {
    const auto world = GetWorldCorners();
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = camera.WorldToScreenPoint(world[i]);
        // Behind the near plane the projection folds over; such a quad is left out whole.
        if (!camera.IsOrthographic() && p.z < camera.GetNearClipPlane()) return;
        screen[i] = {p.x, p.y};
    }
    Rasterizer::FillQuad(target, screen, clip, [&](Vector2 uv) {
        // Flipping mirrors the lookup coordinate, not the corners, so the bounds stay the same.
        if (flipX_) uv.x = 1 - uv.x;
        if (flipY_) uv.y = 1 - uv.y;
        return Shade(uv);
    });
}

// One flat colour for the whole quad, whatever the coordinate.
Color SpriteRenderer::Shade(Vector2) const { return color_; }

}  // namespace engine
