/*
 * Binds the ColliderPointerTester behaviour with its eventMask, which scripts can read and assign;
 * the enabled state comes from the Behaviour base.
 */
#include "platform/engine/input/ColliderPointerTester.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterColliderPointerTester(State& state) {
    using engine::ColliderPointerTester;
    lua::Class<ColliderPointerTester, engine::Behaviour>(state, "ColliderPointerTester")
        .Variable("eventMask", &ColliderPointerTester::eventMask);
}

}  // namespace lua::bindings
