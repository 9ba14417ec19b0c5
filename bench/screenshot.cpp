// Cost of a script's screenshot at a phone's 1080 x 1920: rendering the camera into its own
// target, reading it back, encoding JPEG at quality 75 and writing the file, against encoding the
// same pixels with libjpeg-turbo and writing them straight to a file, in the same run.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "src/sdk/Screenshot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The baseline: top-down RGB rows to a JPEG file, nothing else.
void EncodeStraight(const std::vector<std::uint8_t>& rgb, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * kWidth * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void BM_TakeScreenShot(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("gh-bench-shot-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    engine::Application::Settings settings;
    settings.persistentDataPath = dir.string();  // where a screenshot may be written
    engine::Application::Configure(settings);
    {
        engine::World world;
        engine::RenderSystem::Install(world);
        auto* camera = world.CreateObject("camera")->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
        // The same pixels for the baseline: the camera's view at that size, top row first.
        auto target = std::make_shared<engine::RenderTexture>(kWidth, kHeight);
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture(nullptr);
        const std::vector<std::uint8_t> rgb =
            target->Pixels().ReadRGB24(0, 0, kWidth, kHeight, engine::Framebuffer::RowOrder::TopDown);
        const std::string ours = (dir / "ours.jpg").string();
        const std::string base = (dir / "base.jpg").string();
        bench::Pairs pairs;
        for (auto _ : state) {
            pairs.Run([&] { MySdk::Screenshot::takeScreenShot(camera, ours, kWidth, kHeight); },
                      [&] { EncodeStraight(rgb, base); });
        }
        bench::Report(state, pairs, "screenshot 1080x1920 vs libjpeg-turbo and a plain write", bench::kNoGoal);
    }
    engine::Application::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_TakeScreenShot)->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
