#pragma once
// JSON text to and from JsonData trees: request bodies and event envelopes out, backend
// responses and record lists in.
#include "src/components/records/JsonData.h"

#include <string>
#include <string_view>

namespace components {

class JsonMapper {
public:
    // Objects keep their insertion order; reals are written so they read back exactly (an
    // integral real keeps a ".0"); NaN and infinities become null; characters outside ASCII are
    // written as \u escapes and ill-formed UTF-8 as U+FFFD. Keeps no state, so any thread may
    // call it.
    static std::string ToJson(const JsonData& value);
    // Numbers without a fraction or exponent become Int when they fit 32 bits, else Long (past
    // 64 bits, Double); any other number becomes Double. A key given twice keeps its first place
    // and its last value. Malformed text is an error; comments are allowed only when asked for.
    static JsonData ToObject(std::string_view text, bool allowComments = false);
};

}  // namespace components
