#pragma once
// The platform service stand-ins as scripts see them (platform/services): the web view's native
// screen size, and the Java bridge's class and object handles. Once per state, after the
// engine's classes.
namespace lua {

class State;

void RegisterServices(State& state);
void RegisterJava(State& state);

}  // namespace lua
