/*
 * Exposes the engine clock to Lua as properties of a static library. The clock readings are
 * read-only, while the time scale, the fixed step and the maximum step can also be assigned.
 */
#include "platform/engine/core/Time.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterTime(State& state) {
    using engine::Time;
    // frameCount is converted to double, the number type of Lua; the other getters are bound
    // directly.
    lua::Library(state, "Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("frameCount", [] { return static_cast<double>(Time::frameCount()); })
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("maximumDeltaTime", &Time::maximumDeltaTime, &Time::SetMaximumDeltaTime);
}

}  // namespace lua::bindings
