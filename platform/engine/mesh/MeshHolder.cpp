#include "platform/engine/mesh/MeshHolder.h"

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {

void MeshHolder::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShareBounds();
}

void MeshHolder::Awake() { ShareBounds(); }

void MeshHolder::ShareBounds() {
    if (!mesh_ || !IsAttached()) return;
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetLocalBounds(mesh_->GetBounds());
}

void MeshHolder::Register() {
    ComponentRegistry::Register<MeshHolder>("MeshHolder")
        .Property("mesh", &MeshHolder::GetMesh, &MeshHolder::SetMesh);
}

}  // namespace engine
