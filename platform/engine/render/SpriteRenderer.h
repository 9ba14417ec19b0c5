#pragma once
// Draws a sprite as a flat quad in the object's local x/y plane: `size` world units (before
// the transform's scale) around `pivot` (fractions of the size, (0.5, 0.5) is the centre).
// Each pixel is the tint `color` times the sprite's texture, sampled bilinearly across the
// sprite's rectangle. Without a sprite nothing is drawn, though the renderer still takes part
// in culling and visibility with its last size. A late-bound sprite draws the sprite of its name
// from the atlas bound for its tag (AtlasRegistry), nothing while there is none, and lends that
// sprite's size and pivot until SetSize or SetPivot sets them.
#include <array>
#include <memory>

#include "platform/engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    // Takes size (rect / pixels per unit) and pivot from the sprite; a later SetSize or
    // SetPivot stretches or moves it. Null keeps the size and pivot.
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool GetFlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    Vector2 GetSize() const;
    // Negative components are taken as their magnitude.
    void SetSize(Vector2 size);
    Vector2 GetPivot() const;
    void SetPivot(Vector2 pivot);
    // The sprite drawn now: the one set, or for a late-bound one its bound sprite (or null).
    std::shared_ptr<Sprite> GetDrawnSprite() const;

    // The quad's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    Bounds GetBounds() const override;
    void Draw(const Camera& camera, Framebuffer& target, Rect clip) const override;

protected:
    // Colour at (u, v) across the drawn sprite's rectangle, both 0..1 from its bottom-left
    // (flips already applied).
    virtual Color Shade(const Sprite& drawn, Vector2 uv) const;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_{1, 1, 1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1, 1};
    Vector2 pivot_{0.5f, 0.5f};
    bool layoutFromBound_ = false;  // a late-bound sprite lends its bound sprite's size and pivot
};

}  // namespace engine
