#pragma once
// The Lua registrations of subsystem 1. Each class's own registration sits beside it in
// Name_lua.cpp; BindAppFramework calls them all.
namespace lua {
class State;
}

namespace bind {

void BindAppFramework(lua::State& state);

void RegisterGameBegin(lua::State& state);
void RegisterLocationManager(lua::State& state);
void RegisterLuaManager(lua::State& state);
void RegisterResourceManager(lua::State& state);
void RegisterWebRequestManager(lua::State& state);
void RegisterGameManager(lua::State& state);

}  // namespace bind
