/*
 * Exposes ParticleSystem to Lua as one flat class: settings that C++ keeps in the main, emission,
 * collision and trigger modules become plain properties of the system itself. Small template
 * helpers turn a member pointer into a getter or setter lambda, so a main module field needs one
 * line in the registration chain. Curve settings cross as a single float in both directions.
 * Trigger colliders go through two free functions that check the index, and on writing the
 * component's type, before they touch the list.
 */
#include <stdexcept>
#include <string>

#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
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
    // The return type is deduced as a plain value, so a script gets a copy of the field and not a
    // reference into the module.
    return [field](const ParticleSystem& p) { return p.main().*field; };
}
template <class V>
auto MainSet(V ParticleSystem::MainModule::*field) {
    // The member pointer is captured by value because the lambda outlives this call. main() is
    // asked again on each write, so no module reference is stored.
    return [field](ParticleSystem& p, V value) { p.main().*field = value; };
}
auto CurveGet(engine::MinMaxCurve ParticleSystem::MainModule::*field) {
    // Goes through constant(), so a script sees one number whatever the curve holds.
    return [field](const ParticleSystem& p) { return (p.main().*field).constant(); };
}
auto CurveSet(engine::MinMaxCurve ParticleSystem::MainModule::*field) {
    // Builds a whole new curve from the number, so a curve set up elsewhere is replaced, not
    // scaled.
    return [field](ParticleSystem& p, float value) { p.main().*field = engine::MinMaxCurve(value); };
}

// The trigger module's list by 0-based index; setting past the end grows it, nil clears a place.
engine::Component* TriggerColliderAt(const ParticleSystem& p, int index) {
    const auto& colliders = p.trigger().colliders;
    // An index outside the list gives null here, where the setter throws for a negative one, so
    // scripts may probe. With 2 entries, 0 and 1 pass while -1 and 2 return null.
    if (index < 0 || static_cast<std::size_t>(index) >= colliders.size()) return nullptr;
    // A cleared place also yields null, the same as an index past the end; triggerColliderCount
    // tells the two apart.
    return colliders[static_cast<std::size_t>(index)].Get();
}
void SetTriggerCollider(ParticleSystem& p, int index, engine::Component* collider) {
    // Must come before the casts below: -1 would become the largest size_t, adding 1 would wrap to
    // 0, and the resize would empty the list.
    if (index < 0) throw std::out_of_range("SetTriggerCollider: index " + std::to_string(index) + " is negative");
    // The parameter is a plain Component so that one method takes 3D and 2D colliders, which are
    // tested as separate types. Null skips the test because it clears a place. Throwing before the
    // resize leaves the list unchanged.
    if (collider && !dynamic_cast<engine::Collider*>(collider) && !dynamic_cast<engine::Collider2D*>(collider)) {
        throw std::invalid_argument("SetTriggerCollider: a " + std::string(collider->TypeName()) +
                                    " is not a collider");
    }
    auto& colliders = p.trigger().colliders;
    // Grows just enough to hold the index: with 2 entries and index 4 the list becomes 5 long, and
    // places 2 and 3 stay empty. Nil past the end grows it as well, and clearing the last place
    // does not lower the count.
    if (static_cast<std::size_t>(index) >= colliders.size()) colliders.resize(static_cast<std::size_t>(index) + 1);
    colliders[static_cast<std::size_t>(index)] = collider;
}
}  // namespace

void RegisterParticleSystem(State& state) {
    using Main = ParticleSystem::MainModule;
    lua::Enum<ParticleSystemStopBehavior>(state, "ParticleSystemStopBehavior")
        .Value("StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear)
        .Value("StopEmitting", ParticleSystemStopBehavior::StopEmitting);
    // A member function pointer carries no default arguments, so the shorter calls are lambdas
    // that leave the rest to C++, and &ParticleSystem::Stop adds the form with the full parameter
    // list. Lua's Simulate is bound to Step, so changing Step's parameters changes the script
    // call.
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
        .Property("collisionEnabled", [](const ParticleSystem& p) { return p.collision().enabled; },
                  [](ParticleSystem& p, bool on) { p.collision().enabled = on; })
        .Property("collidesWith", [](const ParticleSystem& p) { return p.collision().collidesWith; },
                  [](ParticleSystem& p, int mask) { p.collision().collidesWith = mask; })
        .Property("triggerEnabled", [](const ParticleSystem& p) { return p.trigger().enabled; },
                  [](ParticleSystem& p, bool on) { p.trigger().enabled = on; })
        .Property("triggerColliderCount", [](const ParticleSystem& p) { return static_cast<int>(p.trigger().colliders.size()); })
        .Method("GetTriggerCollider", &TriggerColliderAt)
        .Method("SetTriggerCollider", &SetTriggerCollider)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Simulate", &ParticleSystem::Step);
}

}  // namespace lua::bindings
