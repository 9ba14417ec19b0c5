/*
 * Serves its bytes through view_, which points either into bytes_ or into memory that owner_ keeps
 * alive; a set owner_ marks the second case.
 */
#include "platform/engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name)), bytes_(std::move(bytes)), view_(bytes_) {}

TextAsset::TextAsset(std::string name, std::string_view text)
    : Asset(std::move(name)), bytes_(text.begin(), text.end()), view_(bytes_) {}

TextAsset::TextAsset(std::string name, std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes)
    : Asset(std::move(name)), owner_(std::move(owner)), view_(bytes) {}

const std::vector<std::uint8_t>& TextAsset::bytes() const {
    TakeOwnBytes();
    return bytes_;
}

void TextAsset::TakeOwnBytes() const {
    if (!owner_) return;
    // The copy must finish and view_ must move to it before the owner goes, since releasing the
    // owner may free the viewed bytes.
    bytes_.assign(view_.begin(), view_.end());
    view_ = bytes_;
    owner_.reset();
}

}  // namespace engine
