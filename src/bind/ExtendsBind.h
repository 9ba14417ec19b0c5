#pragma once
// The Lua registrations of subsystem 2. Each class's own registration sits beside it in
// Name_lua.cpp; BindExtends calls them all.
namespace lua {
class State;
}

namespace bind {

void BindExtends(lua::State& state);

void RegisterStartExt(lua::State& state);
void RegisterOnDestroyExt(lua::State& state);
void RegisterCountTimerInfo(lua::State& state);
void RegisterReferObjects(lua::State& state);
// The event channel, its listener and the listener's response types.
void RegisterGameEvent(lua::State& state);
// Onto the scene object's and the camera's classes, which must be exported already.
void RegisterSceneObjectLuaExtensions(lua::State& state);
void RegisterCameraLuaExtensions(lua::State& state);
// Onto the three dictionary classes, exported with the engine's and the framework's classes.
void RegisterDictionaryExt(lua::State& state);
// The behaviour-tree tasks calling Lua and the shared variables of Lua values; onto the engine's
// behaviour-tree classes.
void RegisterLuaTasks(lua::State& state);
// The component a Lua timeline track binds to.
void RegisterLuaWrapper(lua::State& state);

}  // namespace bind
