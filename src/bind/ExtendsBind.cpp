#include "src/bind/ExtendsBind.h"

namespace bind {

void BindExtends(lua::State& state) {
    // The classes first: the scene-object members hand them out.
    RegisterStartExt(state);
    RegisterOnDestroyExt(state);
    RegisterCountTimerInfo(state);
    RegisterReferObjects(state);
    RegisterGameEvent(state);
    RegisterSceneObjectLuaExtensions(state);
    RegisterCameraLuaExtensions(state);
    RegisterDictionaryExt(state);
    RegisterLuaTasks(state);
    RegisterLuaWrapper(state);
}

}  // namespace bind
