#include "src/bind/MyLuaBinder.h"

#include "src/bind/AppFrameworkBind.h"
#include "src/bind/EngineBind.h"

namespace AppFramework {

void MyLuaBinder::Bind(lua::State& state) {
    // Engine classes first: exported classes derive from them.
    bind::BindEngine(state);
    bind::BindAppFramework(state);
}

}  // namespace AppFramework
