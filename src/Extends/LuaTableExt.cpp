/*
 * Finds or adds the component through the shared Forwarder helper.
 */
#include "src/Extends/LuaTableExt.h"

#include "src/Extends/Forwarder.h"

namespace Extends {

LuaTableExt* LuaTableExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<LuaTableExt>(object); }

}  // namespace Extends
