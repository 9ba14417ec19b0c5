#include "src/Extends/Forwarder.h"

#include "platform/engine/core/World.h"

namespace Extends {

bool Forwarder::StartFramePassRun(engine::Behaviour& self, const lua::Function& fn) {
    engine::World& world = self.GetWorld();
    if (!world.InFramePass()) return false;
    world.AtFramePassEnd([fn] { fn.EndRun(); });
    return true;
}

void Forwarder::Wake(engine::SceneObject& object) {
    engine::Transform& transform = object.GetTransform();
    engine::Transform* parent = transform.GetParent();
    const std::size_t siblingIndex = transform.GetSiblingIndex();
    const bool wasInactive = !object.IsActiveSelf();
    if (wasInactive) object.SetActive(true);
    transform.SetParent(nullptr, false);
    if (wasInactive) object.SetActive(false);
    transform.SetParent(parent, false);
    // Re-parenting appends; the object goes back to its own place among its siblings.
    transform.SetSiblingIndex(siblingIndex);
}

}  // namespace Extends
