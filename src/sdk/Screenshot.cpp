#include "src/sdk/Screenshot.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/assets/ImageCodec.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/lua/ErrorKinds.h"
#include "src/AppFramework/SafeFileWriter.h"

namespace MySdk {

namespace {
constexpr const char* kWhere = "Screenshot.takeScreenShot";
constexpr int kQuality = 75;

// Both targets back to none on every way out once the camera took the new one, so a camera never
// keeps drawing into a target the call dropped.
struct ClearTargets {
    engine::Camera& camera;
    ~ClearTargets() {
        camera.SetTargetTexture(nullptr);
        engine::RenderTexture::SetActive(nullptr);
    }
};
}  // namespace

void Screenshot::takeScreenShot(engine::Camera* camera, const std::string& path, int width, int height) {
    try {
        engine::ImageCodec::CheckSize(width, height);
    } catch (const engine::ImageCodec::Error&) {
        throw std::invalid_argument(std::string(kWhere) + ": a size of " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is outside 1.." +
                                    std::to_string(engine::ImageCodec::maxDimension) + " a side or past " +
                                    std::to_string(engine::ImageCodec::maxPixels) + " pixels");
    }
    auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
    if (!camera) throw lua::NullArgumentError(kWhere, "camera");
    ClearTargets clear{*camera};
    camera->SetTargetTexture(target);
    camera->Render();
    engine::RenderTexture::SetActive(target);
    engine::Texture2D shot(width, height, engine::TextureFormat::RGB24, false);
    shot.ReadPixels(engine::RenderTexture::ActivePixels(),
                    engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    shot.Apply();
    const std::vector<std::uint8_t> jpeg = shot.EncodeToJPG(kQuality);
    AppFramework::SafeFileWriter file(path);
    file.Write(jpeg.data(), jpeg.size());
    file.Commit();
}

}  // namespace MySdk
