#pragma once
// The registration of each exported engine class, one per Name_lua.cpp; RegisterEngine calls
// them base classes first.
namespace lua {
class State;
}

namespace lua::bindings {

void RegisterObject(State& state);
void RegisterSceneObject(State& state);
void RegisterComponent(State& state);
void RegisterTransform(State& state);
void RegisterBehaviour(State& state);
void RegisterLuaRoutine(State& state);
void RegisterTime(State& state);
void RegisterApplication(State& state);
void RegisterScreen(State& state);
void RegisterRandom(State& state);
void RegisterConsole(State& state);
void RegisterStoredSettings(State& state);

}  // namespace lua::bindings
