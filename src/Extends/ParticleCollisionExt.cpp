#include "src/Extends/ParticleCollisionExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

ParticleCollisionExt* ParticleCollisionExt::GetOrAdd(engine::SceneObject& object) {
    return Forwarder::GetOrAdd<ParticleCollisionExt>(object);
}

void ParticleCollisionExt::OnParticleCollision(engine::SceneObject* other) { Forwarder::Call(collisionFunc, other); }

std::string ParticleCollisionExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
