#pragma once
// What a program does once before it opens its first scene.
#include <nlohmann/json.hpp>

namespace AppFramework {

// Registers the framework's scene components, the forwarders included, under their names, so
// scenes can carry them.
void RegisterComponents();

// Installs the engine's application host unless one is installed, sends the framework's and the
// binding layer's log lines to the engine console, and registers the components. Safe to call
// again.
void StartUp();

// Takes the framework's settings from game.json's "settings" object: "PbxorKey" (text) must be
// the key the pack tool scrambled with. std::runtime_error for a setting of the wrong type; a
// warning for each key that is no setting.
void ApplyGameSettings(const nlohmann::ordered_json& gameJson);

}  // namespace AppFramework
