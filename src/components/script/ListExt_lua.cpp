#include "platform/lua/Library.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/script/ListExt.h"

namespace bind {

void RegisterListExt(lua::State& state) {
    // The list reaches the script as List_int, registered with the engine's collections.
    lua::Library(state, "ListExt").Static("CreateIntList", &components::ListExt::CreateIntList);
}

}  // namespace bind
