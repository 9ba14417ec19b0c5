/*
 * Exports Texture2D and its TextureFormat enum to Lua. Scripts build a texture from a size and an
 * optional format through Make, and fill it pixel by pixel or from image bytes through LoadImage.
 * Asset is the base class and has to be registered first.
 */
#include <span>

#include "platform/engine/assets/Texture2D.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::Texture2D;
using engine::TextureFormat;

std::shared_ptr<Texture2D> Make(int width, int height, TextureFormat format) {
    return std::make_shared<Texture2D>(width, height, format);
}

// Decoding failures are a false result with the reason as the second one, not an error.
std::tuple<bool, std::string> LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    // The span views the caller's vector, which outlives the call. In Lua: local ok, reason =
    // texture:LoadImage(bytes).
    bool ok = texture.LoadImage(std::span<const std::uint8_t>(bytes), &error);
    return {ok, error};
}
}  // namespace

void RegisterTexture2D(State& state) {
    lua::Enum<TextureFormat>(state, "TextureFormat")
        .Value("RGB24", TextureFormat::RGB24)
        .Value("RGBA32", TextureFormat::RGBA32);
    // Texture2D(4, 4) is RGBA32; a third argument names the format. EncodeToJPG is bound twice
    // because a member pointer loses its default argument, so the call without arguments needs its
    // own lambda.
    lua::Class<Texture2D, engine::Asset>(state, "Texture2D")
        .Constructor([](int width, int height) { return Make(width, height, TextureFormat::RGBA32); })
        .Constructor(&Make)
        .Property("width", &Texture2D::width)
        .Property("height", &Texture2D::height)
        .Property("format", &Texture2D::format)
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("GetPixelBilinear", &Texture2D::GetPixelBilinear)
        .Method("Apply", &Texture2D::Apply)
        .Method("Reinitialize", &Texture2D::Reinitialize)
        .Method("GetRawTextureData", [](const Texture2D& t) { return t.GetRawTextureData(); })
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
        .Method("EncodeToJPG", [](const Texture2D& t) { return t.EncodeToJPG(); })
        .Method("EncodeToJPG", &Texture2D::EncodeToJPG)
        .Method("LoadImage", &LoadImage);
}

}  // namespace lua::bindings
