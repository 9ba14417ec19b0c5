// Resource pack loading beside its baselines, timed in the same iteration so each row carries
// its own ratio (ours / baseline; below 1 is faster than the baseline):
//   LoadFromMemory  beside memcpy into a new array (loading copies the bytes once and checks them)
//   texture asset   beside libpng decoding the same PNG straight into a buffer
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleBuilder.h"
#include "platform/engine/Texture2D.h"

#include <png.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Text payloads of 256 KiB each, as script and data packs hold.
std::vector<std::uint8_t> TextPack(std::size_t size) {
    std::mt19937 gen(3);
    engine::AssetBundleBuilder builder("text.bytes");
    const std::size_t chunk = 256 << 10;
    for (std::size_t done = 0, i = 0; done < size; done += chunk, ++i) {
        std::string text(chunk, ' ');
        for (char& c : text) c = static_cast<char>('a' + gen() % 26);
        builder.AddText("assets/data/file" + std::to_string(i) + ".txt", text);
    }
    return builder.Build();
}

void BM_LoadFromMemoryBesideMemcpy(benchmark::State& state) {
    const auto pack = TextPack(static_cast<std::size_t>(state.range(0)));
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto bundle = engine::AssetBundle::LoadFromMemory(pack);
        if (!bundle) throw std::runtime_error("pack did not load");
        bundle->Unload(true);
        auto t1 = Clock::now();
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[pack.size()]);
        std::memcpy(copy.get(), pack.data(), pack.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pack.size()));
    state.counters["ratio_vs_memcpy"] = ours / base;
}
BENCHMARK(BM_LoadFromMemoryBesideMemcpy)->Arg(8 << 20)->Arg(64 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TextureAssetBesideLibpng(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    engine::Texture2D texture(side, side);
    std::mt19937 gen(5);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texture.SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                      static_cast<std::uint8_t>(gen() % 8), 255});
    const auto png = texture.EncodeToPNG();
    const auto pack = engine::AssetBundleBuilder("textures.bytes").AddTexture("assets/t.png", png).Build();
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto bundle = engine::AssetBundle::LoadFromMemory(pack);
        auto loaded = bundle->LoadAsset<engine::Texture2D>("t");
        if (!loaded) throw std::runtime_error("texture did not load");
        bundle->Unload(true);
        auto t1 = Clock::now();
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        png_image_free(&image);
        benchmark::DoNotOptimize(pixels.data());
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * side * side);
    state.counters["ratio_vs_libpng"] = ours / base;
}
BENCHMARK(BM_TextureAssetBesideLibpng)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
