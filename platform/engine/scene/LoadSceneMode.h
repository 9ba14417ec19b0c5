#pragma once

namespace engine {

// Single replaces every loaded scene (objects kept across loads survive); Additive adds one.
enum class LoadSceneMode { Single, Additive };

inline const char* ToString(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

}  // namespace engine
