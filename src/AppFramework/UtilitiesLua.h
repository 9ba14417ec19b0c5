#pragma once
// Lua registration of the framework's settings and utilities, once per state. Util.Child and
// Util.Peer hand back scene objects, so the engine's classes must be exported before a script
// calls them (not before registration).
#include "platform/lua/State.h"

namespace AppFramework {

// All of the below, in this order.
void RegisterUtilitiesLua(lua::State& state);

void RegisterStringDictionaryLua(lua::State& state);  // Dictionary_string_string
void RegisterAppConstLua(lua::State& state);          // AppFramework.AppConst
void RegisterUtilLua(lua::State& state);              // AppFramework.Util
void RegisterDebugLogLua(lua::State& state);          // AppFramework.DebugLog

}  // namespace AppFramework
