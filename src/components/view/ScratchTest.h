#pragma once
// The two measuring steps of a scratch card, for scripts: copying the render texture the scratched
// mask was drawn into to a readable texture, and the share of a grid of samples over an area of
// the card at which the mask is scratched (red above 0). Stateless; an instance has no use.
#include <memory>

namespace engine {
class Camera;
class RectTransform;
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace components {

class ScratchTest {
public:
    // Samples the mask on a grid from the local point of the area's bottom-left corner, in steps
    // of stepX and stepY local units of maskRect, up to (not including) the local point of its
    // top-right corner; single precision throughout. 0 when a corner misses the mask's plane or
    // the grid holds no sample. std::invalid_argument for a missing camera or rectangle (a missing
    // maskTexture only once a sample is taken), or a step that is not above 0 or too small to
    // move on from the grid's coordinates.
    static float getScratchPercent(engine::Camera* maskCamera, engine::RectTransform* maskRect,
                                   engine::Texture2D* maskTexture, engine::Camera* areaCamera,
                                   engine::RectTransform* areaRect, float stepX, float stepY);

    // A new RGBA texture of the render texture's size holding its pixels. The render texture is
    // left the active one.
    static std::shared_ptr<engine::Texture2D> RenderToTexture2D(const std::shared_ptr<engine::RenderTexture>& texture);
};

}  // namespace components
