// Screenshots of one camera: size, format, what the file holds, the targets afterwards, errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/ImageCodec.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Framebuffer.h"
#include "tests/sdk/SdkFixture.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Screenshots : public sdktest::SdkFixture {
protected:
    Screenshots() {
        engine::EngineComponents::Register();
        Run(R"(
            cam = SceneObject.New("eye"):AddComponent("Camera")
            cam.clearFlags = CameraClearFlags.SolidColor
            cam.backgroundColor = Color.New(0.2, 0.4, 0.6, 1)
        )");
    }
    std::string Path(const std::string& name) const { return host.PersistentPath() + "/" + name; }
    std::string Shoot(const std::string& camera, const std::string& path, const std::string& size) {
        return ErrorOf("Screenshot.takeScreenShot(" + camera + ", '" + path + "', " + size + ")");
    }
};

TEST_F(Screenshots, SizeTruncatesAndPixelsAreTheClearColour) {
    const std::string path = Path("shot.jpg");
    ASSERT_EQ(Shoot("cam", path, "640.7, 480.2"), "");
    const auto bytes = ReadBytes(path);
    ASSERT_TRUE(engine::ImageCodec::IsJpeg(bytes));
    engine::Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 480);
    EXPECT_EQ(image.format(), engine::TextureFormat::RGB24);
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}}) {
        const engine::Color32 pixel = image.GetPixel32(x, y);
        EXPECT_NEAR(pixel.r, 51, 2);
        EXPECT_NEAR(pixel.g, 102, 2);
        EXPECT_NEAR(pixel.b, 153, 2);
    }
}

TEST_F(Screenshots, ReplacesAFileAndWritesJpegWhateverTheName) {
    const std::string path = Path("shot.png");
    std::ofstream(path) << "an older file";
    ASSERT_EQ(Shoot("cam", path, "16, 16"), "");
    EXPECT_TRUE(engine::ImageCodec::IsJpeg(ReadBytes(path)));
    EXPECT_FALSE(engine::ImageCodec::IsPng(ReadBytes(path)));
}

TEST_F(Screenshots, CameraDrawsToTheScreenAfterwards) {
    Run("own = RenderTexture.New(8, 8) cam.targetTexture = own RenderTexture.active = own");
    ASSERT_EQ(Shoot("cam", Path("a.jpg"), "8, 8"), "");
    EXPECT_TRUE(Eval<bool>("cam.targetTexture == nil and RenderTexture.active == nil"));
    engine::Framebuffer::Screen().Clear({0, 0, 0, 0});
    Run("cam:Render()");
    EXPECT_NEAR(engine::Framebuffer::Screen().GetPixel(0, 0).b, 0.6f, 0.01f) << "the camera drew to the screen";
    Run("cam.targetTexture = own RenderTexture.active = own");
    EXPECT_NE(Shoot("cam", Path("missing/a.jpg"), "8, 8"), "");
    EXPECT_TRUE(Eval<bool>("cam.targetTexture == nil and RenderTexture.active == nil"))
        << "a failed write clears both targets too";
}

TEST_F(Screenshots, ErrorsWriteNoFile) {
    struct Case {
        const char* camera;
        std::string path;
        const char* size;
        std::string error;
    };
    const std::string game = host.Game().str() + "/shot.jpg";
    const Case cases[] = {
        {"nil", Path("nocam.jpg"), "8, 8", "Screenshot.takeScreenShot: null argument: camera must not be nil"},
        {"cam", Path("missing/shot.jpg"), "8, 8",
         "cannot write '" + Path("missing/shot.jpg") + "': No such file or directory"},
        {"cam", Path("zero.jpg"), "0, 8",
         "Screenshot.takeScreenShot: a size of 0x8 is outside 1..16384 a side or past 67108864 pixels"},
        {"cam", Path("wide.jpg"), "100000, 8",
         "Screenshot.takeScreenShot: a size of 100000x8 is outside 1..16384 a side or past 67108864 pixels"},
        {"cam", Path("negative.jpg"), "8, -1",
         "Screenshot.takeScreenShot: a size of 8x-1 is outside 1..16384 a side or past 67108864 pixels"},
        {"cam", game, "8, 8", ""},  // outside the run's folders: the folder check's own text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.size);
        const std::string error = Shoot(c.camera, c.path, c.size);
        if (c.error.empty()) EXPECT_NE(error.find(c.path), std::string::npos) << error;
        else EXPECT_EQ(error, c.error);
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host.PersistentPath()),
                            std::filesystem::directory_iterator()),
              0)
        << "no partial file is left";
}

TEST_F(Screenshots, NewTakesNoArguments) {
    EXPECT_EQ(Eval<std::string>("tostring(Screenshot.New())"), "Screenshot");
    EXPECT_EQ(ErrorOf("Screenshot.New(1)"), "invalid arguments to ctor method: Screenshot.New");
    EXPECT_EQ(ErrorOf("Screenshot.takeScreenShot(cam, 'x.jpg', 8)"),
              "no form of Screenshot.takeScreenShot takes 3 arguments");
}

}  // namespace
