// The particle system's collision and trigger modules over the physics scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"

namespace {

using Log = std::vector<std::string>;

// Writes each callback as "object:event" into a log shared by all recorders of a test, so one
// comparison checks who was told, what, and in which order.
class ParticleRecorder : public engine::Behaviour {
public:
    explicit ParticleRecorder(Log& log) : log_(log) {}
    void OnParticleCollision(engine::SceneObject* other) override {
        log_.push_back(GetSceneObject().GetName() + ":hit:" + (other ? other->GetName() : "nil"));
    }
    void OnParticleTrigger() override { log_.push_back(GetSceneObject().GetName() + ":trigger"); }

private:
    Log& log_;
};

// An emitter at the origin shooting particles along +z at 10 units a second, 50 a second.
class ParticleModules : public testing::Test {
protected:
    // With steps of 0.02 s these settings give one birth a step and 0.2 units of travel a step.
    // The lifetime of 2 s is longer than a test's run up to its last collision or trigger check
    // needs, so age does not hide a missing hit.
    ParticleModules() {
        emitter = world.CreateObject("emitter");
        system = emitter->AddComponent<engine::ParticleSystem>();
        system->main().startSpeed = engine::MinMaxCurve(10);
        system->main().startLifetime = engine::MinMaxCurve(2);
        system->emission().rateOverTime = engine::MinMaxCurve(50);
        emitter->AddComponent<ParticleRecorder>(log);
    }
    engine::SceneObject& Box(const std::string& name, float z, bool trigger) {
        engine::SceneObject* box = world.CreateObject(name);
        box->GetTransform().SetPosition({0, 0, z});
        box->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        box->AddComponent<ParticleRecorder>(log);
        return *box;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) system->Step(0.02f);
    }
    // Hands over the entries and leaves the log empty, so each call covers just the steps since
    // the previous one.
    Log Take() { return std::exchange(log, {}); }

    engine::World world;
    Log log;
    engine::SceneObject* emitter;
    engine::ParticleSystem* system;
};

TEST_F(ParticleModules, ParticlesHittingAColliderDieAndTellBothSides) {
    Box("wall", 3, false);
    Box("zone", 1.5f, true);  // triggers are no walls
    system->collision().enabled = true;
    // Ten steps carry the oldest particle at most 2 units, short of the wall's near face at 2.5.
    // It has passed through the zone by then, so an empty log also shows that a trigger raises no
    // collision.
    Steps(10);  // the first particles have not gone 3 units yet
    EXPECT_EQ(Take(), Log{});
    Steps(10);
    const Log hits = Take();
    ASSERT_FALSE(hits.empty());
    // Once per step for each object hit, both sides.
    for (std::size_t i = 0; i + 1 < hits.size(); i += 2) {
        // Entries come in pairs, the emitter's own before the one of the object it hit.
        EXPECT_EQ(hits[i], "emitter:hit:wall");
        EXPECT_EQ(hits[i + 1], "wall:hit:emitter");
    }
    // A particle that reached the near face, at 3 less half a unit, is gone, so none may be found
    // beyond it.
    for (const auto& particle : system->GetParticles()) EXPECT_LT(particle.position.z, 2.5f);

    // The mask has one bit for each layer; with just bit 3 set, particles fly through the wall on
    // layer 0.
    system->collision().collidesWith = 1 << 3;  // the wall's layer 0 is left out
    Steps(30);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(ParticleModules, TriggerModuleFiresOncePerStepWhileAParticleIsInside) {
    engine::SceneObject& zone = Box("zone", 1, true);
    engine::SceneObject& flat = *world.CreateObject("flat");
    flat.GetTransform().SetPosition({0, 0, 3});
    flat.AddComponent<engine::BoxCollider2D>();  // holds every point of the z axis at x = y = 0
    system->trigger().enabled = true;
    system->trigger().colliders = {zone.GetComponent<engine::Collider>()};
    // The zone starts at z = 0.5. At 0.2 units a step the front particle is still short of it
    // after three steps and inside after the fourth, so the next five steps each find one.
    Steps(3);
    EXPECT_EQ(Take(), Log{}) << "not there yet";
    Steps(5);
    EXPECT_EQ(Take(), Log(5, "emitter:trigger")) << "one call a step, however many particles are inside";
    zone.GetComponent<engine::Collider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(Take(), Log{}) << "a disabled collider holds nothing";
    // Assigning the list replaces the zone. The flat box sits at z = 3, where no particle has
    // arrived yet, but their x and y of 0 lie inside it, so a single step is enough.
    system->trigger().colliders = {flat.GetComponent<engine::Collider2D>()};
    Steps(1);
    EXPECT_EQ(Take(), Log{"emitter:trigger"}) << "2D colliders test the particle's x and y";
}

}  // namespace
