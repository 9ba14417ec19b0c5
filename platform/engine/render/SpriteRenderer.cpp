/*
 * Turns a sprite into a quad from a size and a pivot, places it with the object's transform and
 * colours it through Shade. GetBounds and Draw both start from GetWorldCorners, so culling and
 * pixels agree on the shape. Size and pivot come from the stored fields or, while layoutFromBound_
 * is set, from the sprite the atlas registry resolves at that moment.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Rasterizer.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/atlases/AtlasRegistry.h"
#include "platform/engine/core/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

namespace {
Vector2 SizeOf(const Sprite& sprite) {
    const Rect rect = sprite.rect();
    const float perUnit = sprite.pixelsPerUnit();
    // A rect of 200 x 50 pixels at 100 pixels per unit gives 2 x 0.5 world units.
    return {rect.width / perUnit, rect.height / perUnit};
}
}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    layoutFromBound_ = sprite_ && sprite_->IsLateBound();
    // The stored size and pivot stay as they were for a late-bound sprite, and the getters fall
    // back on them while nothing is bound.
    if (!sprite_ || layoutFromBound_) return;
    size_ = SizeOf(*sprite_);
    pivot_ = sprite_->pivot();
}

std::shared_ptr<Sprite> SpriteRenderer::GetDrawnSprite() const { return AtlasRegistry::Resolve(sprite_); }

Vector2 SpriteRenderer::GetSize() const {
    if (layoutFromBound_)
        if (auto drawn = GetDrawnSprite()) return SizeOf(*drawn);
    return size_;
}

Vector2 SpriteRenderer::GetPivot() const {
    if (layoutFromBound_)
        if (auto drawn = GetDrawnSprite()) return drawn->pivot();
    return pivot_;
}

void SpriteRenderer::SetSize(Vector2 size) {
    // Stores the pivot in use before the flag is cleared; after that GetPivot returns the stored
    // one, and the quad would jump. SetPivot does the same for the size.
    pivot_ = GetPivot();
    layoutFromBound_ = false;
    size_ = {std::fabs(size.x), std::fabs(size.y)};
}

void SpriteRenderer::SetPivot(Vector2 pivot) {
    size_ = GetSize();
    layoutFromBound_ = false;
    pivot_ = pivot;
}

std::array<Vector3, 4> SpriteRenderer::GetWorldCorners() const {
    const Vector2 size = GetSize();
    const Vector2 pivot = GetPivot();
    // Size (2, 4) with pivot (0.5, 0.25) gives left -1, bottom -1, right 1 and top 3.
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    const float right = left + size.x;
    const float top = bottom + size.y;
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({left, bottom, 0}), transform.TransformPoint({left, top, 0}),
            transform.TransformPoint({right, top, 0}), transform.TransformPoint({right, bottom, 0})};
}

Bounds SpriteRenderer::GetBounds() const {
    const auto corners = GetWorldCorners();
    // Starts from a real corner, because starting from zero would pull the world origin into the
    // box.
    Vector3 low = corners[0], high = corners[0];
    for (const Vector3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void SpriteRenderer::Draw(const Camera& camera, Framebuffer& target, Rect clip) const {
    // A destroyed sprite or texture (a pack unloaded with its objects) draws as a missing one.
    const std::shared_ptr<Sprite> drawn = GetDrawnSprite();
    if (!drawn || drawn->IsDestroyed() || drawn->texture()->IsDestroyed()) return;
    const auto world = GetWorldCorners();
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = camera.WorldToScreenPoint(world[i]);
        // Behind the near plane the projection folds over; such a quad is left out whole.
        if (!camera.IsOrthographic() && p.z < camera.GetNearClipPlane()) return;
        screen[i] = {p.x, p.y};
    }
    Rasterizer::FillQuad(target, screen, clip, [&](Vector2 uv) {
        // Only the sampling position is mirrored, so a flip leaves corners and bounds alone: with
        // flipX_, u 0.2 reads at 0.8.
        if (flipX_) uv.x = 1 - uv.x;
        if (flipY_) uv.y = 1 - uv.y;
        return Shade(*drawn, uv);
    });
}

Color SpriteRenderer::Shade(const Sprite& drawn, Vector2 uv) const { return drawn.Sample(uv, color_); }

}  // namespace engine
