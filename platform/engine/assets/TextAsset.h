#pragma once
// A text or binary file loaded as an asset; text() is the bytes as they are (UTF-8 expected).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    static constexpr AssetType staticType = AssetType::TextAsset;

    TextAsset(std::string name, std::vector<std::uint8_t> bytes);
    TextAsset(std::string name, std::string_view text);

    AssetType GetAssetType() const override { return staticType; }

    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
