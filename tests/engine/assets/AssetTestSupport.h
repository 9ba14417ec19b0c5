#pragma once
// Shared by the asset and pack tests: a patterned texture, and a fixture that captures the
// pack error log and leaves no pack loaded behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/assets/Texture2D.h"

namespace assettest {

// Every pixel differs from its neighbours in every channel, so flips and offsets show.
inline engine::Color32 Pattern(int x, int y) {
    return {static_cast<std::uint8_t>(x * 37 + 5), static_cast<std::uint8_t>(y * 53 + 11),
            static_cast<std::uint8_t>((x + y) * 19), static_cast<std::uint8_t>(255 - x * 7 - y)};
}

inline std::shared_ptr<engine::Texture2D> PatternTexture(int width, int height,
                                                         engine::TextureFormat format = engine::TextureFormat::RGBA32) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel32(x, y, Pattern(x, y));
    return texture;
}

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog_ = engine::AssetBundle::SetErrorLog([this](std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::AssetBundle::DestroyUnusedAssets();
        while (engine::AssetOperation::ActiveCount() > 0) engine::AssetOperation::PollAll();
        engine::AssetBundle::SetErrorLog(std::move(previousLog_));
    }

    std::vector<std::string> errors;

private:
    engine::AssetBundle::ErrorLog previousLog_;
};

}  // namespace assettest
