#pragma once
// Lua sources built into the layer.
namespace lua::detail {

// Run at construction: returns the factories of class index functions.
extern const char* const kCoreScript;
// Run by State::Start with a table of host helpers: defines the value types and frame
// events and returns the frame dispatch functions.
extern const char* const kBaseScript;

}  // namespace lua::detail
