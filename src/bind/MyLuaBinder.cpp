#include "src/bind/MyLuaBinder.h"

#include "src/bind/AppFrameworkBind.h"
#include "src/bind/ComponentsBind.h"
#include "src/bind/EngineBind.h"
#include "src/bind/ExtendsBind.h"
#include "src/bind/SdkBind.h"

namespace AppFramework {

void MyLuaBinder::Bind(lua::State& state) {
    // Engine classes first: exported classes derive from them.
    bind::BindEngine(state);
    bind::BindAppFramework(state);
    bind::BindExtends(state);
    bind::BindSdk(state);
    bind::BindComponents(state);
}

}  // namespace AppFramework
