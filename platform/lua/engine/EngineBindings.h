#pragma once
// The engine as scripts see it (docs/lua-api.md lists every name): scene objects,
// transforms, components and behaviours, time, application, screen, random numbers, the
// console, stored settings, built-in resources, web requests, assets and packs, scenes,
// cameras and renderers, colliders, bodies, contact records and physics queries, tweens, and
// routines written as Lua coroutines.
namespace lua {

class State;

// Exports every engine class into the state, under plain global names (SceneObject,
// Transform, Time, ...). Once per state, before scripts run; the binder calls it first,
// because the system's own classes derive from these.
void RegisterEngine(State& state);

// Sends the binding layer's own lines (lua::Log: print, failing frame handlers, missing
// functions) to the engine console: info lines as info, errors as errors.
void InstallConsoleLog();

}  // namespace lua
