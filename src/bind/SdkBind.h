#pragma once
// The Lua registrations of subsystem 3. Each class's own registration sits beside it in
// Name_lua.cpp; BindSdk calls them all.
namespace lua {
class State;
}

namespace bind {

void BindSdk(lua::State& state);

void RegisterPackageInfo(lua::State& state);
void RegisterDeviceInfo(lua::State& state);
void RegisterScreenshot(lua::State& state);
void RegisterCallBacks(lua::State& state);
void RegisterHomeScreen(lua::State& state);

}  // namespace bind
