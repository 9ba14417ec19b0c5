#include "src/Extends/CollisionExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

CollisionExt* CollisionExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<CollisionExt>(object); }

void CollisionExt::OnCollisionEnter(const engine::Collision& collision) { Forwarder::Call(enterFunc, collision); }
void CollisionExt::OnCollisionStay(const engine::Collision& collision) { Forwarder::Call(stayFunc, collision); }
void CollisionExt::OnCollisionExit(const engine::Collision& collision) { Forwarder::Call(exitFunc, collision); }

std::string CollisionExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
