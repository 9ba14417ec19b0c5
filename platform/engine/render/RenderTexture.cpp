/*
 * Implements an off-screen pixel target and the process-wide choice of which target pixel reads
 * use. The constructor checks all its arguments before allocating pixels.
 */
#include "platform/engine/render/RenderTexture.h"

#include <stdexcept>

#include "platform/engine/assets/ImageCodec.h"

namespace engine {

namespace {
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Object(std::move(name)), depthBits_(depthBits) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("render texture size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    // The bound textures have, so a script's size cannot make it take gigabytes.
    try {
        // Codec errors are rethrown as std::invalid_argument, so callers have one exception type
        // to handle for bad arguments.
        ImageCodec::CheckSize(width, height);
    } catch (const ImageCodec::Error& error) {
        throw std::invalid_argument(std::string("render texture: ") + error.what());
    }
    if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
        throw std::invalid_argument("render texture depth must be 0, 16, 24 or 32 bits, got " +
                                    std::to_string(depthBits));
    }
    pixels_.Resize(width, height);
}

const std::shared_ptr<RenderTexture>& RenderTexture::GetActive() { return Active(); }

// The shared_ptr keeps the active target alive until another is set; null selects the screen.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { Active() = std::move(target); }

Framebuffer& RenderTexture::ActivePixels() {
    // A destroyed target can still be the active one, so reads fall back to the screen here, while
    // GetActive keeps returning it.
    if (Active() && !Active()->IsDestroyed()) return Active()->pixels_;
    return Framebuffer::Screen();
}

}  // namespace engine
