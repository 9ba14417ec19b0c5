#pragma once
// The Lua registrations of subsystem 4. Each class's own registration sits beside it in
// Name_lua.cpp; BindComponents calls them all.
namespace lua {
class State;
}

namespace bind {

void BindComponents(lua::State& state);

void RegisterListExt(lua::State& state);
void RegisterScratchTest(lua::State& state);
// Onto the rectangle's class, which must be exported already.
void RegisterUIRectLuaExtensions(lua::State& state);
void RegisterTextComponents(lua::State& state);
// Onto the transform's class, which must be exported already.
void RegisterTransformLuaExtensions(lua::State& state);
void RegisterRandomRangeCollect(lua::State& state);
void RegisterRandomSpeedCollect(lua::State& state);
// Onto the Java handle classes, which must be exported already.
void RegisterJavaObjectLuaExtensions(lua::State& state);

}  // namespace bind
