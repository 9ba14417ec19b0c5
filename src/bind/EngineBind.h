#pragma once
// Registrations of the engine's own classes that the exported classes derive from or return, and
// of the platform's service stand-ins.
namespace lua {
class State;
}

namespace bind {

void BindEngine(lua::State& state);

}  // namespace bind
