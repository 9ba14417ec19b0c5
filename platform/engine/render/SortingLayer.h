#pragma once
// The project's sorting layers, drawn in the order they were defined. "Default" (id 0) is always
// the first. Renderers, canvases and sorting groups refer to a layer by id; names are looked up
// here. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    struct Layer {
        int id;
        std::string name;
    };

    static constexpr int kDefaultId = 0;

    // Appends a layer drawn above every layer defined so far and returns its id; a name
    // already defined returns the existing id. An empty name throws std::invalid_argument.
    static int Define(std::string name);
    // Id of a named layer, or kDefaultId for an unknown name (content may name layers this
    // build does not know; they draw with the default layer rather than fail).
    static int NameToID(std::string_view name);
    // Name of the layer, or "" for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Position in the draw order (0 for "Default"); unknown ids sort as the default layer.
    static int GetLayerValueFromID(int id);
    static std::vector<Layer> layers();

    // Back to "Default" alone (for tests and for loading another project's settings).
    static void Reset();

private:
    SortingLayer() = delete;
};

}  // namespace engine
