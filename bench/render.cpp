// Cost of the frame's render step on a phone-sized screen: one camera clearing it and drawing
// sprites, against filling as many bytes with memset in the same iteration, so the ratio shows what
// culling, sorting and rasterising add to the unavoidable clear.
#include <benchmark/benchmark.h>

#include "bench/Paired.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/World.h"

namespace {

// `count` textured sprites of 1 x 1 world units (about 190 x 190 pixels) spread over the view,
// half of them outside it.
void BM_RenderFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Screen::Reset();  // the profile's 1080 x 1920
    engine::World world;
    engine::RenderSystem::Install(world);
    engine::SceneObject* eye = world.CreateObject("camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->SetPixels32(std::vector<engine::Color32>(4, engine::Color32{255, 255, 255, 255}));
    const auto image = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 2.0f);
    for (int i = 0; i < count; ++i) {
        auto* sprite = world.CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(image);
        sprite->GetTransform().SetPosition({static_cast<float>(i % 12) - 6, static_cast<float>(i % 20) - 10, 0});
        sprite->SetColor({1, 0, 0, (i % 2) ? 1.0f : 0.5f});
    }
    world.Step(1.0f / 60);
    std::vector<std::uint8_t> bytes(engine::Framebuffer::Screen().Bytes().size());
    int round = 0;
    bench::Pairs pairs;
    for (auto _ : state) {
        pairs.Run([&] { world.Step(1.0f / 60); }, [&] { std::memset(bytes.data(), ++round, bytes.size()); });
    }
    state.SetItemsProcessed(state.iterations() * count);
    bench::Report(state, pairs, "render frame, " + std::to_string(count) + " sprites, vs memset of the screen",
                  bench::kNoGoal);
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// Reading the screen back as RGB rows, as a screen capture does.
void BM_ReadScreenRGB24(benchmark::State& state) {
    engine::Screen::Reset();
    engine::Framebuffer& screen = engine::Framebuffer::Screen();
    for (auto _ : state) {
        auto rows = screen.ReadRGB24(0, 0, screen.width(), screen.height(), engine::Framebuffer::RowOrder::TopDown);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(screen.Bytes().size()));
}
BENCHMARK(BM_ReadScreenRGB24)->Unit(benchmark::kMillisecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
