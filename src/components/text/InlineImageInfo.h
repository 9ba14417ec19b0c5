#pragma once
// One image laid over a text: an icon (with its sprite name) or an underline bar (without).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/Math.h"

namespace components {

class InlineImageInfo {
public:
    std::string name;
    // In the element's local units.
    engine::Vector2 size{0, 0};
    // The image's centre relative to the centre of the element's rectangle, before the offset.
    engine::Vector2 position{0, 0};
    // Icons: the placeholder run's first vertex and vertex count in the processed text's layout.
    std::int32_t vertexStart = 0;
    std::int32_t vertexCount = 0;
    engine::Color color{0, 0, 0, 0};
    float widthScale = 1;
    float heightScale = 1;
    float offsetX = 0;
    float offsetY = 0;

    // Keys, exactly: "w", "h", "x", "y" numbers of the current culture into widthScale,
    // heightScale, offsetX and offsetY (0 when they do not parse); other keys are ignored.
    void SetAttribute(std::u16string_view key, std::u16string_view value);
};

}  // namespace components
