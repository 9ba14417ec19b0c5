#include "platform/engine/core/FieldCodec.h"

#include <stdexcept>

namespace engine::detail {

void ThrowFieldMismatch(const std::string& expected, const Json& got) {
    std::string shown = got.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw std::invalid_argument("expects " + expected + ", got " + shown);
}

void ThrowOutOfRange(const Json& got, const char* type) {
    throw std::invalid_argument("the number " + got.dump() + " is out of the " + type + " range");
}

namespace {
// One number of a vector or colour; an error names its key.
float ReadChannel(const Json& value, const char* key) {
    try {
        return ToFloating<float>(value);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string(key) + ": " + error.what());
    }
}
}  // namespace

void ReadFloats(const Json& value, const char* const* keys, std::size_t count, std::size_t required, float* out,
                const std::string& expected) {
    if (value.is_array()) {
        if (value.size() < required || value.size() > count) ThrowFieldMismatch(expected, value);
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) ThrowFieldMismatch(expected, value);
            out[i] = ReadChannel(value[i], keys[i]);
        }
        return;
    }
    if (value.is_object()) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < count; ++i) {
            auto found = value.find(keys[i]);
            if (found == value.end()) {
                if (i < required) ThrowFieldMismatch(expected, value);
                continue;
            }
            if (!found->is_number()) ThrowFieldMismatch(expected, value);
            out[i] = ReadChannel(*found, keys[i]);
            ++seen;
        }
        if (seen != value.size()) ThrowFieldMismatch(expected, value);  // a key that is not ours
        return;
    }
    ThrowFieldMismatch(expected, value);
}

Color ReadColor(const Json& value) {
    static const char* const keys[] = {"r", "g", "b", "a"};
    const std::string expected = "a colour [r, g, b, a] or \"#RRGGBBAA\"";
    Color color;
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) ThrowFieldMismatch(expected, value);
        float* channels = &color.r;
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            channels[i] = static_cast<float>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
        }
        return color;
    }
    ReadFloats(value, keys, 4, 3, &color.r, expected);
    return color;
}

Object* ResolveId(const Json& value, const ReferenceResolver& resolver) {
    Object* target = resolver.Resolve(value);
    if (!target) throw std::invalid_argument("no object or component has id " + value.dump());
    return target;
}

}  // namespace engine::detail
