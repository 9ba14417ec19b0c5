#include "platform/engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name)), bytes_(std::move(bytes)) {}

TextAsset::TextAsset(std::string name, std::string_view text)
    : Asset(std::move(name)), bytes_(text.begin(), text.end()) {}

}  // namespace engine
