/*
 * Runs particle emitters through a small state machine and a per-frame step. SimulateAll takes the
 * registered systems of one world and calls Step on those whose object is active. Step moves and
 * collides the existing particles, removes the dead, births new ones, advances the cycle and calls
 * the script hooks at the very end. Whether a system emits is kept apart from its state, so that
 * it can go on playing while its last particles die out. Play, Stop, Pause and Clear apply these
 * changes to every system that Targets returns.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/BehaviourMessage.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

namespace {
// One list for all worlds. Awake adds to it and AllIn drops the references that have gone dead, so
// a system needs no step of its own to leave the list.
std::vector<Ref<ParticleSystem>>& Registered() {
    static std::vector<Ref<ParticleSystem>> systems;
    return systems;
}
// The duration is a public field that can hold zero, so each use applies this floor before
// dividing by it or wrapping the time.
constexpr float kMinDuration = 0.05f;
}  // namespace

// The seed is declared before the generator, so it is already 0 here. Systems with the same
// settings therefore draw the same sequence until they are given another seed.
ParticleSystem::ParticleSystem() : random_(seed_) {}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetTime(float seconds) { time_ = std::clamp(seconds, 0.0f, std::max(main_.duration, kMinDuration)); }

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    seed_ = seed;
    random_.seed(seed);
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

float ParticleSystem::GetMaxRemainingLifetime() const {
    float longest = 0;
    for (const Particle& particle : particles_) longest = std::max(longest, particle.remainingLifetime);
    return longest;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren || !IsAttached()) return {this};
    auto found = GetSceneObject().GetComponentsInChildren<ParticleSystem>();
    // The system itself goes first when the search did not return it, so that a call always acts
    // on the system it was made on.
    if (std::find(found.begin(), found.end(), this) == found.end()) found.insert(found.begin(), this);
    return found;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        // Resuming keeps the time, the pending births and the emitting flag. A system paused while
        // its last particles were dying goes on dying out and does not emit again.
        if (system->state_ == State::Paused) {
            system->state_ = State::Playing;
            continue;
        }
        if (system->state_ == State::Playing && system->emitting_) continue;
        // From stopped, or stopping with particles left: a new cycle.
        system->state_ = State::Playing;
        system->emitting_ = true;
        system->time_ = 0;
        system->pendingBirths_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->emitting_ = false;
        // Step does nothing while paused, so the particles of a paused system would never die and
        // it could not reach the stopped state. They are cleared here instead.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || system->state_ == State::Paused) {
            system->particles_.clear();
        }
        // With particles left the state stays at playing, and Step sets it to stopped once the
        // last one has died.
        if (system->particles_.empty()) {
            system->state_ = State::Stopped;
            system->time_ = 0;
        }
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        if (system->state_ == State::Playing) system->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->particles_.clear();
        // A system that is still emitting plays on with an empty list, and a paused one stays
        // paused.
        if (system->state_ == State::Playing && !system->emitting_) system->state_ = State::Stopped;
    }
}

void ParticleSystem::Emit(int count) { Birth(count); }

void ParticleSystem::Birth(int count) {
    // With maxParticles 1000 and 995 alive, a request for 10 births 5. The other 5 are lost, as
    // Step has already taken them off its pending count.
    const int room = std::max(0, main_.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    const float duration = std::max(main_.duration, kMinDuration);
    const float cycle = time_ / duration;
    Vector3 origin{}, forward{0, 0, 1};
    if (IsAttached()) {
        origin = GetTransform().GetPosition();
        forward = GetTransform().GetForward();
    }
    for (int i = 0; i < count; ++i) {
        Particle particle;
        // Lifetime is drawn before speed, two draws for each particle. Changing the order or
        // number of draws changes what a given seed produces.
        particle.startLifetime = main_.startLifetime.Evaluate(cycle, Random01());
        particle.remainingLifetime = particle.startLifetime;
        particle.position = origin;
        particle.velocity = forward * main_.startSpeed.Evaluate(cycle, Random01());
        // A particle without a positive lifetime is not stored, though its two draws have been
        // used.
        if (particle.startLifetime > 0) particles_.push_back(particle);
    }
}

void ParticleSystem::Step(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (state_ != State::Playing || !(seconds > 0)) return;
    const bool collide = collision_.enabled && IsAttached();
    std::vector<Vector3> from;
    if (collide) {
        from.reserve(particles_.size());
        // The start positions share their indices with the particle list, so nothing may be added
        // or removed before Collide has used them.
        for (const Particle& particle : particles_) from.push_back(particle.position);
    }
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= seconds;
        particle.position += particle.velocity * seconds;
    }
    std::vector<SceneObject*> hit;
    if (collide) hit = Collide(from);
    // Comes after Collide, which marks hit particles by setting their remaining time to zero. A
    // particle whose time ran out in this step has still been cast and can report a hit.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    // Tested between removal and birth, so dead particles do not count and new ones are first
    // tested in the next step.
    const bool inTrigger = trigger_.enabled && IsAttached() && AnyInsideTriggers();

    if (emitting_) {
        const float duration = std::max(main_.duration, kMinDuration);
        // A non-looping system emits only for what is left of its one cycle.
        const float span = main_.loop ? seconds : std::min(seconds, duration - time_);
        if (emission_.enabled && span > 0) {
            const float rate = emission_.rateOverTime.Evaluate(time_ / duration, Random01());
            // The fraction carries over between steps. At 10 per second and steps of 0.016 s, 0.16
            // is added each time; the seventh step reaches 1.12, births one particle and keeps
            // 0.12. A negative rate counts as zero.
            pendingBirths_ += std::max(0.0f, rate) * span;
            const int whole = static_cast<int>(std::floor(pendingBirths_));
            pendingBirths_ -= static_cast<float>(whole);
            Birth(whole);
        }
        time_ += seconds;
        if (time_ >= duration) {
            if (main_.loop) {
                // Keeps the overshoot so that cycles do not drift: 4.9 plus 0.3 in a cycle of 5
                // gives 0.2. The remainder also copes with a step longer than a whole cycle.
                time_ = std::fmod(time_, duration);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;

    // Sent last: the hooks may change or destroy this system.
    std::vector<Ref<SceneObject>> targets(hit.begin(), hit.end());
    Ref<ParticleSystem> self(this);
    // Both references are tested on every round, because a hook run for one target may destroy
    // this system or a later target.
    for (const Ref<SceneObject>& target : targets) {
        if (self && target) SendCollision(*target);
    }
    if (self && inTrigger) SendTrigger();
}

// Casts along the whole path of the step instead of testing the end point, so a fast particle does
// not skip over a thin collider.
std::vector<SceneObject*> ParticleSystem::Collide(const std::vector<Vector3>& from) {
    PhysicsScene& scene = PhysicsScene::Of(GetWorld());
    scene.SyncTransforms();
    std::vector<SceneObject*> hit;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& particle = particles_[i];
        const Vector3 path = particle.position - from[i];
        const float length = Magnitude(path);
        if (!(length > 0)) continue;
        const auto found = scene.RaycastSynced({from[i], path}, length, collision_.collidesWith, false);
        if (!found) continue;
        particle.remainingLifetime = 0;
        particle.position = found->point;
        SceneObject* object = &found->collider->GetSceneObject();
        // Several particles may hit the same object in one step; it is listed once and so gets one
        // message.
        if (std::find(hit.begin(), hit.end(), object) == hit.end()) hit.push_back(object);
    }
    return hit;
}

bool ParticleSystem::AnyInsideTriggers() const {
    auto* scene = GetWorld().FindExtension<PhysicsScene>();
    if (!scene) return false;
    for (const Particle& particle : particles_) {
        for (const Ref<Component>& ref : trigger_.colliders) {
            // An entry that is neither kind of collider is passed over. The 2D test ignores the
            // particle's z.
            if (auto* collider = ref.As<Collider>()) {
                if (scene->ContainsPoint(*collider, particle.position)) return true;
            } else if (auto* collider2D = ref.As<Collider2D>()) {
                if (collider2D->OverlapPoint({particle.position.x, particle.position.y})) return true;
            }
        }
    }
    return false;
}

void ParticleSystem::SendCollision(SceneObject& other) {
    SceneObject& self = GetSceneObject();
    // References are taken before any hook runs, since a hook on this object may destroy either
    // side. The other object is then looked up again before its own hooks are called.
    Ref<SceneObject> otherRef(&other), selfRef(&self);
    SendToBehaviours(self, "OnParticleCollision", [&](Behaviour& b) { b.OnParticleCollision(otherRef.Get()); });
    if (SceneObject* target = otherRef.Get()) {
        SendToBehaviours(*target, "OnParticleCollision", [&](Behaviour& b) { b.OnParticleCollision(selfRef.Get()); });
    }
}

void ParticleSystem::SendTrigger() {
    SendToBehaviours(GetSceneObject(), "OnParticleTrigger", [](Behaviour& b) { b.OnParticleTrigger(); });
}

void ParticleSystem::Awake() {
    Registered().emplace_back(this);
    // Starts this system alone, as every other system decides for itself in its own Awake.
    if (main_.playOnAwake) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::AllIn(const World& world) {
    auto& registered = Registered();
    // Dead references must go first, as the loop below uses each one without testing it.
    std::erase_if(registered, [](const Ref<ParticleSystem>& ref) { return !ref; });
    std::vector<ParticleSystem*> found;
    for (const Ref<ParticleSystem>& ref : registered) {
        if (&ref->GetWorld() == &world) found.push_back(ref.Get());
    }
    return found;
}

void ParticleSystem::SimulateAll(World& world) {
    const Clock& clock = world.GetClock();
    for (ParticleSystem* system : AllIn(world)) {
        if (!system->GetSceneObject().IsActiveInHierarchy()) continue;
        // A frame of 0.02 s at speed 2 steps 0.04 s. Speed 0 freezes the system without changing
        // its state, because Step ignores an empty step.
        const float frame = system->main_.useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
        system->Step(frame * system->main_.simulationSpeed);
    }
}

}  // namespace engine
