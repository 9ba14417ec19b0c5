/*
 * Stores one numeric markup attribute in the scale or offset field its key selects.
 */
#include "src/components/text/InlineImageInfo.h"

#include "platform/engine/text/Culture.h"

namespace components {

void InlineImageInfo::SetAttribute(std::u16string_view key, std::u16string_view value) {
    float* field = key == u"w"   ? &widthScale
                   : key == u"h" ? &heightScale
                   : key == u"x" ? &offsetX
                   : key == u"y" ? &offsetY
                                 : nullptr;
    // An unknown key leaves field null, so its value is never parsed.
    if (field) *field = engine::Culture::ParseFloat(value);
}

}  // namespace components
