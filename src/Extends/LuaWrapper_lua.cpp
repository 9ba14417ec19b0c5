#include "platform/lua/Class.h"
#include "src/Extends/LuaWrapper.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

void RegisterLuaWrapper(lua::State& state) {
    lua::Class<LuaTimeline::LuaWrapper, engine::Behaviour>(state, "LuaWrapper")
        .Variable("luaTable", &LuaTimeline::LuaWrapper::luaTable);
}

}  // namespace bind
