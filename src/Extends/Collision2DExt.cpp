#include "src/Extends/Collision2DExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

Collision2DExt* Collision2DExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<Collision2DExt>(object); }

void Collision2DExt::OnCollisionEnter2D(const engine::Collision2D& collision) { Forwarder::Call(enterFunc, collision); }
void Collision2DExt::OnCollisionStay2D(const engine::Collision2D& collision) { Forwarder::Call(stayFunc, collision); }
void Collision2DExt::OnCollisionExit2D(const engine::Collision2D& collision) { Forwarder::Call(exitFunc, collision); }

std::string Collision2DExt::HookName(std::string_view hook) const {
    return Forwarder::SlotName(hook);
}

}  // namespace Extends
