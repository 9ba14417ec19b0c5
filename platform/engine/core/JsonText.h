#pragma once
// Reading the JSON text of a loader (a scene, game.json, the device profile). The library's own
// error for a number no type can hold ("1e400") names neither the file nor the key, so both
// errors are made to name them here.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// std::runtime_error "<origin>: not valid JSON: ..." for bad syntax, and "<origin>: '<where>':
// the number 1e400 is out of range" for a number too large for any type, <where> being the
// keys and [index] steps down to it ("objects[0].components[1].fields.speed").
nlohmann::ordered_json ParseJsonText(std::string_view text, std::string_view origin);

}  // namespace engine
