/*
 * Registers the framework's classes on one Lua state by calling each class's own registration in
 * turn; a new class needs its call added here.
 */
#include "src/bind/AppFrameworkBind.h"

#include "src/AppFramework/UtilitiesLua.h"

namespace bind {

void BindAppFramework(lua::State& state) {
    AppFramework::RegisterUtilitiesLua(state);
    RegisterGameBegin(state);
    RegisterLocationManager(state);
    RegisterLuaManager(state);
    RegisterResourceManager(state);
    RegisterWebRequestManager(state);
    RegisterGameManager(state);
}

}  // namespace bind
