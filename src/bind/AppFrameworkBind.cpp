#include "src/bind/AppFrameworkBind.h"

namespace bind {

void BindAppFramework(lua::State& state) {
    RegisterAppConst(state);
    RegisterGameBegin(state);
    RegisterLocationManager(state);
    RegisterLuaManager(state);
}

}  // namespace bind
