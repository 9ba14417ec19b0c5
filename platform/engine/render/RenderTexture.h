#pragma once
// An off-screen target a camera can draw into instead of the screen. Owned through shared_ptr,
// like other assets. GetActive() names the target pixel reads come from; none means the screen.
#include <memory>
#include <string>

#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/core/Object.h"

namespace engine {

class RenderTexture : public Object {
public:
    // Sizes of 0 or less or past the texture bound (ImageCodec::CheckSize), and depth bits other than 0, 16, 24 or 32, throw std::invalid_argument.
    RenderTexture(int width, int height, int depthBits = 24, std::string name = {});

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    int depth() const { return depthBits_; }

    Framebuffer& Pixels() { return pixels_; }
    const Framebuffer& Pixels() const { return pixels_; }

    // The target that screen reads (ReadPixels of a texture) take their pixels from.
    static const std::shared_ptr<RenderTexture>& GetActive();
    static void SetActive(std::shared_ptr<RenderTexture> target);
    // The active target's pixels, or the screen's when none is active.
    static Framebuffer& ActivePixels();

private:
    int depthBits_;
    Framebuffer pixels_;
};

}  // namespace engine
