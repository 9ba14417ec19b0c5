#pragma once
// A particle emitter, simulated once per frame by the render step (before drawing) on the
// game clock, or the real clock with main().useUnscaledTime. Particles are born at the object's
// position moving along its forward axis and live for their start lifetime; nothing is drawn.
//
// States: stopped, playing, paused. Play starts from time 0 (or resumes a paused system). A
// system that stops emitting, by Stop or by the end of a non-looping duration, goes on playing
// until its last particle has died, then is stopped; stopping a paused system clears it at once.
// The withChildren forms act on every particle system at and below the object that is active
// in the hierarchy.
//
// With the collision module on, a particle whose step takes it into a non-trigger 3D collider of
// a layer in collidesWith dies there, and its system sends the collision (SendCollision) once
// per step for each object so hit. With the trigger module on, each step in which some particle
// is inside one of its listed colliders (3D or 2D, taking part in the physics scene) sends the
// trigger (SendTrigger) once.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/particles/MinMaxCurve.h"

namespace engine {

class SceneObject;
class World;

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;  // seconds of one cycle; kept above 0.05
        bool loop = true;
        MinMaxCurve startLifetime{5};
        MinMaxCurve startSpeed{5};
        MinMaxCurve startSize{1};
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10};  // particles per second
    };
    struct CollisionModule {
        bool enabled = false;
        int collidesWith = -1;  // layer mask
    };
    struct TriggerModule {
        bool enabled = false;
        std::vector<Ref<Component>> colliders;  // Collider or Collider2D
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startLifetime = 0;
        float remainingLifetime = 0;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    CollisionModule& collision() { return collision_; }
    const CollisionModule& collision() const { return collision_; }
    TriggerModule& trigger() { return trigger_; }
    const TriggerModule& trigger() const { return trigger_; }

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and still giving birth to particles (emission may still be turned off).
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Playback position in the current cycle, 0..duration.
    float time() const { return time_; }
    void SetTime(float seconds);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    // The longest time any living particle has left; 0 without particles.
    float GetMaxRemainingLifetime() const;

    std::uint32_t GetRandomSeed() const { return seed_; }
    void SetRandomSeed(std::uint32_t seed);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Births `count` particles now, whatever the state, up to maxParticles.
    void Emit(int count);
    // Advances the simulation by `seconds` (after the clock and simulation speed were applied).
    void Step(float seconds);

    // A particle of this system hit `other`: OnParticleCollision reaches this object's
    // Behaviours with `other`, and other's Behaviours with this object.
    void SendCollision(SceneObject& other);
    // The trigger module reported particles: OnParticleTrigger on this object's Behaviours.
    void SendTrigger();

    // Steps every awake system of the world on an active object by this frame's time.
    static void SimulateAll(World& world);
    static std::vector<ParticleSystem*> AllIn(const World& world);

    void Awake() final;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void Birth(int count);
    // The collision module's casts for particles that moved from `from`; hit particles die.
    std::vector<SceneObject*> Collide(const std::vector<Vector3>& from);
    bool AnyInsideTriggers() const;
    float Random01();

    MainModule main_;
    EmissionModule emission_;
    CollisionModule collision_;
    TriggerModule trigger_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float pendingBirths_ = 0;
    std::vector<Particle> particles_;
    std::uint32_t seed_ = 0;
    std::mt19937 random_;
};

}  // namespace engine
