#pragma once
// A text or binary file loaded as an asset; text() is the bytes as they are (UTF-8 expected).
#include <cstdint>
#include <memory>
#include <span>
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
    // Views bytes that `owner` keeps alive (a loaded pack's payload) instead of copying them:
    // most text assets are read once, into a script, and a copy at load would double the work.
    TextAsset(std::string name, std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes);

    AssetType GetAssetType() const override { return staticType; }

    std::string text() const { return std::string(view_.begin(), view_.end()); }
    // Takes its own copy first when it only views another owner's bytes.
    const std::vector<std::uint8_t>& bytes() const;
    std::span<const std::uint8_t> view() const { return view_; }

    // Copies the viewed bytes into its own storage and lets their owner go, so an asset that
    // outlives its pack does not keep the whole pack in memory. Nothing to do when it owns them.
    void TakeOwnBytes() const;

private:
    mutable std::vector<std::uint8_t> bytes_;
    mutable std::shared_ptr<const void> owner_;  // set while viewing
    mutable std::span<const std::uint8_t> view_;
};

}  // namespace engine
