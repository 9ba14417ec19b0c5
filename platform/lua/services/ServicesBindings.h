#pragma once
// The platform service stand-ins as scripts see them (platform/services): the web view's native
// screen size, the Java bridge's class and object handles, and the SDK stand-ins' records. Once per state, after the
// engine's classes.
namespace lua {

class State;

void RegisterServices(State& state);
void RegisterJava(State& state);
void RegisterAdInfo(State& state);
void RegisterAttributionRecord(State& state);

}  // namespace lua
