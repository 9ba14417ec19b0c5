/*
 * Keeps the layers in one process-wide list whose order is the draw order, and answers lookups by
 * scanning it. Define only appends, so positions already given out stay put until Reset.
 */
#include "platform/engine/render/SortingLayer.h"

#include <stdexcept>

namespace engine {

namespace {
struct Registry {
    std::vector<SortingLayer::Layer> layers{{SortingLayer::kDefaultId, "Default"}};
    int nextId = 1;
};

Registry& Layers() {
    static Registry registry;
    return registry;
}
}  // namespace

int SortingLayer::Define(std::string name) {
    if (name.empty()) throw std::invalid_argument("a sorting layer needs a name");
    Registry& registry = Layers();
    for (const Layer& layer : registry.layers) {
        // Defining "UI" twice gives the same id and leaves its position alone.
        if (layer.name == name) return layer.id;
    }
    const int id = registry.nextId++;
    registry.layers.push_back({id, std::move(name)});
    return id;
}

int SortingLayer::NameToID(std::string_view name) {
    for (const Layer& layer : Layers().layers) {
        if (layer.name == name) return layer.id;
    }
    return kDefaultId;
}

std::string SortingLayer::IDToName(int id) {
    for (const Layer& layer : Layers().layers) {
        if (layer.id == id) return layer.name;
    }
    return {};
}

bool SortingLayer::IsValid(int id) {
    for (const Layer& layer : Layers().layers) {
        if (layer.id == id) return true;
    }
    return false;
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& layers = Layers().layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The index is the sort value, so a layer defined later compares higher.
        if (layers[i].id == id) return static_cast<int>(i);
    }
    return 0;
}

std::vector<SortingLayer::Layer> SortingLayer::layers() { return Layers().layers; }

// Numbering restarts at 1 too, so an id kept from before can be unknown or name a different layer
// afterwards.
void SortingLayer::Reset() { Layers() = Registry{}; }

}  // namespace engine
