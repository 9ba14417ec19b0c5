#pragma once
// The hand-written parts of the generated references, compiled in from docs/templates/NAME.md.
#include <string>
#include <string_view>

namespace app {

// The template "lua-api" or "scene-format"; std::logic_error for another name.
std::string_view DocTemplate(std::string_view name);

}  // namespace app
