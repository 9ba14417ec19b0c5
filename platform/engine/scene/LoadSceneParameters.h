#pragma once
// The settings of one scene load: its mode and whether the new scene gets physics of its own.
// The stand-in simulates no per-scene physics, so the physics mode is carried along unused.
#include "platform/engine/scene/LoadSceneMode.h"

namespace engine {

enum class LocalPhysicsMode { None = 0, Physics2D = 1, Physics3D = 2 };

struct LoadSceneParameters {
    LoadSceneParameters() = default;
    explicit LoadSceneParameters(LoadSceneMode mode) : loadSceneMode(mode) {}
    LoadSceneParameters(LoadSceneMode mode, LocalPhysicsMode physicsMode)
        : loadSceneMode(mode), localPhysicsMode(physicsMode) {}

    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    LocalPhysicsMode localPhysicsMode = LocalPhysicsMode::None;
};

}  // namespace engine
