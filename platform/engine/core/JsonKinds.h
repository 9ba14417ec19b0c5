#pragma once
// How a JSON value's kind reads in a load error ("must be a text, not a number").
#include <nlohmann/json.hpp>

namespace engine {

inline const char* JsonTypeName(const nlohmann::ordered_json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    return "an object";
}

}  // namespace engine
