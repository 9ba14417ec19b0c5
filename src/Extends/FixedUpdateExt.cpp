#include "src/Extends/FixedUpdateExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

FixedUpdateExt* FixedUpdateExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAddWaking<FixedUpdateExt>(object); }

void FixedUpdateExt::FixedUpdate() { Forwarder::Call(fixedUpdateFunc); }

}  // namespace Extends
