#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Rasterizer.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (!sprite_) return;
    const Rect rect = sprite_->rect();
    const float perUnit = sprite_->pixelsPerUnit();
    size_ = {rect.width / perUnit, rect.height / perUnit};
    pivot_ = sprite_->pivot();
}

void SpriteRenderer::SetSize(Vector2 size) { size_ = {std::fabs(size.x), std::fabs(size.y)}; }

std::array<Vector3, 4> SpriteRenderer::GetWorldCorners() const {
    const float left = -pivot_.x * size_.x;
    const float bottom = -pivot_.y * size_.y;
    const float right = left + size_.x;
    const float top = bottom + size_.y;
    const Transform& transform = GetTransform();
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
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void SpriteRenderer::Draw(const Camera& camera, Framebuffer& target, Rect clip) const {
    // A destroyed sprite or texture (a pack unloaded with its objects) draws as a missing one.
    if (!sprite_ || sprite_->IsDestroyed() || sprite_->texture()->IsDestroyed()) return;
    const auto world = GetWorldCorners();
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = camera.WorldToScreenPoint(world[i]);
        // Behind the near plane the projection folds over; such a quad is left out whole.
        if (!camera.IsOrthographic() && p.z < camera.GetNearClipPlane()) return;
        screen[i] = {p.x, p.y};
    }
    Rasterizer::FillQuad(target, screen, clip, [&](Vector2 uv) {
        if (flipX_) uv.x = 1 - uv.x;
        if (flipY_) uv.y = 1 - uv.y;
        return Shade(uv);
    });
}

Color SpriteRenderer::Shade(Vector2 uv) const {
    const Texture2D& texture = *sprite_->texture();
    const Rect rect = sprite_->rect();
    // Samples stay between the rect's outer pixel centres, so filtering never pulls in the
    // neighbours of a sprite cut from an atlas.
    auto inside = [](float at, float start, float length) {
        if (length <= 1) return start + length * 0.5f;
        return std::clamp(at, start + 0.5f, start + length - 0.5f);
    };
    const float x = inside(rect.x + uv.x * rect.width, rect.x, rect.width);
    const float y = inside(rect.y + uv.y * rect.height, rect.y, rect.height);
    const Color texel = texture.GetPixelBilinear(x / static_cast<float>(texture.width()),
                                                 y / static_cast<float>(texture.height()));
    return {color_.r * texel.r, color_.g * texel.g, color_.b * texel.b, color_.a * texel.a};
}

}  // namespace engine
