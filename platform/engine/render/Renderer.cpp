/*
 * Holds the sorting and material state common to renderers, and a process-wide registry that they
 * join in Awake and that drawing lists by world.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/core/World.h"

namespace engine {

namespace {
std::vector<Ref<Renderer>>& Registered() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// An unknown id falls back to the default layer, so the stored id was valid when set.
void Renderer::SetSortingLayerID(int id) { sortingLayerId_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefaultId; }

std::string Renderer::GetSortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

void Renderer::SetBaseMaterial(std::shared_ptr<Material> material) {
    baseMaterial_ = std::move(material);
    // Dropping the private copy makes the next GetOwnMaterial clone the new base.
    ownMaterial_ = nullptr;
}

const std::shared_ptr<Material>& Renderer::GetOwnMaterial() {
    // Cloned on first request, so edits to it leave other users of the base material alone.
    if (!ownMaterial_) ownMaterial_ = baseMaterial_ ? baseMaterial_->Clone() : std::make_shared<Material>("Default");
    return ownMaterial_;
}

void Renderer::Draw(const Camera&, Framebuffer&, Rect) const {}

void Renderer::Awake() { Registered().emplace_back(this); }

std::vector<Renderer*> Renderer::AllIn(const World& world) {
    auto& registered = Registered();
    // Dead entries of every world are purged first, because the loop below dereferences each Ref
    // unchecked.
    std::erase_if(registered, [](const Ref<Renderer>& ref) { return !ref; });
    std::vector<Renderer*> found;
    for (const Ref<Renderer>& ref : registered) {
        if (&ref->GetWorld() == &world) found.push_back(ref.Get());
    }
    return found;
}

}  // namespace engine
