#include "platform/engine/particles/ParticleSystem.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

// The main and emission modules' settings sit on the system itself; curves are set as constants.
template <class V>
auto MainGet(V ParticleSystem::MainModule::*field) {
    return [field](const ParticleSystem& p) { return p.main().*field; };
}
template <class V>
auto MainSet(V ParticleSystem::MainModule::*field) {
    return [field](ParticleSystem& p, V value) { p.main().*field = value; };
}
auto CurveGet(engine::MinMaxCurve ParticleSystem::MainModule::*field) {
    return [field](const ParticleSystem& p) { return (p.main().*field).constant(); };
}
auto CurveSet(engine::MinMaxCurve ParticleSystem::MainModule::*field) {
    return [field](ParticleSystem& p, float value) { p.main().*field = engine::MinMaxCurve(value); };
}
}  // namespace

void RegisterParticleSystem(State& state) {
    using Main = ParticleSystem::MainModule;
    lua::Enum<ParticleSystemStopBehavior>(state, "ParticleSystemStopBehavior")
        .Value("StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear)
        .Value("StopEmitting", ParticleSystemStopBehavior::StopEmitting);
    lua::Class<ParticleSystem, engine::Component>(state, "ParticleSystem")
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("isPaused", &ParticleSystem::isPaused)
        .Property("isStopped", &ParticleSystem::isStopped)
        .Property("isEmitting", &ParticleSystem::isEmitting)
        .Property("time", &ParticleSystem::time, &ParticleSystem::SetTime)
        .Property("particleCount", &ParticleSystem::particleCount)
        .Property("duration", MainGet(&Main::duration), MainSet(&Main::duration))
        .Property("loop", MainGet(&Main::loop), MainSet(&Main::loop))
        .Property("startLifetime", CurveGet(&Main::startLifetime), CurveSet(&Main::startLifetime))
        .Property("startSpeed", CurveGet(&Main::startSpeed), CurveSet(&Main::startSpeed))
        .Property("startSize", CurveGet(&Main::startSize), CurveSet(&Main::startSize))
        .Property("maxParticles", MainGet(&Main::maxParticles), MainSet(&Main::maxParticles))
        .Property("playOnAwake", MainGet(&Main::playOnAwake), MainSet(&Main::playOnAwake))
        .Property("simulationSpeed", MainGet(&Main::simulationSpeed), MainSet(&Main::simulationSpeed))
        .Property("useUnscaledTime", MainGet(&Main::useUnscaledTime), MainSet(&Main::useUnscaledTime))
        .Property("emissionEnabled", [](const ParticleSystem& p) { return p.emission().enabled; },
                  [](ParticleSystem& p, bool on) { p.emission().enabled = on; })
        .Property("emissionRate", [](const ParticleSystem& p) { return p.emission().rateOverTime.constant(); },
                  [](ParticleSystem& p, float rate) { p.emission().rateOverTime = engine::MinMaxCurve(rate); })
        .Method("Play", [](ParticleSystem& p) { p.Play(); })
        .Method("Play", [](ParticleSystem& p, bool withChildren) { p.Play(withChildren); })
        .Method("Stop", [](ParticleSystem& p) { p.Stop(); })
        .Method("Stop", [](ParticleSystem& p, bool withChildren) { p.Stop(withChildren); })
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Pause", [](ParticleSystem& p) { p.Pause(); })
        .Method("Pause", [](ParticleSystem& p, bool withChildren) { p.Pause(withChildren); })
        .Method("Clear", [](ParticleSystem& p) { p.Clear(); })
        .Method("Clear", [](ParticleSystem& p, bool withChildren) { p.Clear(withChildren); })
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Simulate", &ParticleSystem::Step);
}

}  // namespace lua::bindings
