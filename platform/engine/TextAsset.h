#pragma once
// A text or binary file loaded as an asset; text() is the bytes as they are (UTF-8 expected).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes);
    TextAsset(std::string name, std::string_view text);

    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
