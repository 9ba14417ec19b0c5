#pragma once
// Registers the engine's own component types (ComponentRegistry), so scenes can name them.
// Call once at start-up, before the first scene loads; calling again is harmless.
namespace engine {

class EngineComponents {
public:
    static void Register();

private:
    EngineComponents() = delete;
};

}  // namespace engine
