/*
 * Tests the life of a particle system: births at a rate, ageing, death, and the playing, paused
 * and stopped states. The fixture adds a system to a new object of its world, then time moves on
 * either by Frame, which goes through the world's clock, or by Step, which takes the seconds
 * directly. Rates and step lengths are mostly chosen to give a whole number of births a step, so
 * that counts can be compared exactly.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

namespace {

class ParticleSystemTest : public enginetest::RenderFixture {
protected:
    // A system added to a new object; `setup` runs before it wakes (and plays on awake).
    ParticleSystem* AddSystem(const std::string& name, const std::function<void(ParticleSystem&)>& setup = {},
                              engine::Transform* parent = nullptr) {
        // The system is built outside any object so that setup can change it before AddComponent
        // wakes it. The move then gives up ownership, and the returned raw pointer is good as long
        // as the component lives.
        auto system = std::make_unique<ParticleSystem>();
        if (setup) setup(*system);
        return static_cast<ParticleSystem*>(world.CreateObject(name, parent)->AddComponent(std::move(system)));
    }

    // Drives the system by hand, past the world's clock, so time scale and simulation of other
    // objects play no part.
    static void Steps(ParticleSystem& system, int count, float seconds) {
        for (int i = 0; i < count; ++i) system.Step(seconds);
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateOverTheFrames) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.emission().rateOverTime = 10;
        s.main().startLifetime = 5;
    });
    EXPECT_TRUE(system->isPlaying());
    // Ten frames have to make one second, so a frame is 0.1 s and brings one birth at this rate.
    // The lifetime of 5 s keeps deaths out of the count.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_NEAR(system->time(), 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.emission().rateOverTime = 10;
        s.main().startLifetime = 0.45f;
    });
    // One birth a step, and a newborn does not age in the step that bears it. After 20 steps the
    // living have ages 0, 0.1, 0.2, 0.3 and 0.4; the next older one, at 0.5, is past 0.45. That
    // gives five, the youngest with its full lifetime left.
    Steps(*system, 20, 0.1f);
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_NEAR(system->GetMaxRemainingLifetime(), 0.45f, 1e-5f);
    for (const auto& particle : system->GetParticles()) {
        EXPECT_FLOAT_EQ(particle.startLifetime, 0.45f);
        EXPECT_GT(particle.remainingLifetime, 0);
    }
}

// Born at the object's place, moving along its forward axis at the start speed.
TEST_F(ParticleSystemTest, ParticlesMoveFromTheEmitter) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.main().playOnAwake = false;
        s.main().startSpeed = 2;
    });
    // The place and direction are set before Emit, since the particle takes them at birth. A yaw
    // of 90 degrees turns forward from +z to +x, so half a second at speed 2 moves it from x = 1
    // to x = 2 and leaves z at 0.
    system->GetTransform().SetPosition({1, 0, 0});
    system->GetTransform().SetEulerAngles({0, 90, 0});
    // With the rate switched off, the one particle from Emit is the only one there; the switch
    // does not hold back Emit.
    system->emission().enabled = false;
    system->Play();
    system->Emit(1);
    system->Step(0.5f);
    ASSERT_EQ(system->particleCount(), 1);
    const engine::Vector3 at = system->GetParticles()[0].position;
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
}

// A system that stops emitting plays on until its last particle has died.
TEST_F(ParticleSystemTest, NonLoopingSystemRunsOutAfterItsDuration) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.main().duration = 1;
        s.main().loop = false;
        s.main().startLifetime = 0.6f;
        s.emission().rateOverTime = 4;
    });
    // Births fall at 0.25, 0.5, 0.75 and 1.0 s. At 1.0 s the first is 0.75 s old and dead, which
    // leaves three, and the duration is used up, so emitting ends while the system still plays.
    Steps(*system, 4, 0.25f);
    EXPECT_EQ(system->particleCount(), 3);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), 1.0f);
    // At 1.5 s just the particle born at 1.0 s is left, at age 0.5. The next step takes it to
    // 0.75, past its 0.6, and with the last particle gone the system goes from playing to stopped.
    Steps(*system, 2, 0.25f);
    EXPECT_EQ(system->particleCount(), 1);
    EXPECT_TRUE(system->isPlaying());
    system->Step(0.25f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemWrapsItsTime) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) { s.main().duration = 1; });
    // Five steps make 1.25 s; less one duration of 1 s, the time reads 0.25. The remainder is kept
    // rather than reset to 0.
    Steps(*system, 5, 0.25f);
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
    EXPECT_TRUE(system->isEmitting());
}

// One stop behaviour with the particle count and play state expected right after it; the same
// count must still hold three steps later.
struct StopCase {
    const char* name;
    ParticleSystemStopBehavior behavior;
    int countAfterStop;
    bool playingAfterStop;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class ParticleStop : public ParticleSystemTest, public testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStop, StopsEmittingAndOptionallyClears) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.emission().rateOverTime = 10;
        s.main().startLifetime = 1;
    });
    // Five births at 0.1 s apart, so the oldest is 0.4 s old when the system stops.
    Steps(*system, 5, 0.1f);
    system->Stop(true, GetParam().behavior);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), GetParam().countAfterStop);
    EXPECT_EQ(system->isPlaying(), GetParam().playingAfterStop);
    // The oldest reaches 0.7 s here, still under its lifetime of 1 s, so the count can change
    // neither by a death nor by a birth.
    Steps(*system, 3, 0.1f);
    EXPECT_EQ(system->particleCount(), GetParam().countAfterStop);  // no more births
    // By now even the youngest would be 1.3 s old. The system that kept its particles has run out
    // by itself, and both cases meet in the stopped state.
    Steps(*system, 10, 0.1f);
    EXPECT_TRUE(system->isStopped());
    // From the stopped state Play starts over at time 0, unlike after a pause, where the time goes
    // on.
    system->Play();
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(system->time(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleStop,
                         testing::Values(StopCase{"StopEmitting", ParticleSystemStopBehavior::StopEmitting, 5, true},
                                         StopCase{"StopEmittingAndClear",
                                                  ParticleSystemStopBehavior::StopEmittingAndClear, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.emission().rateOverTime = 10;
        s.main().startLifetime = 1;
    });
    Steps(*system, 3, 0.1f);
    system->Pause();
    EXPECT_TRUE(system->isPaused());
    EXPECT_FALSE(system->isPlaying());
    // Kept for an exact comparison: a paused step must not change a lifetime at all, not even by
    // rounding.
    const float longest = system->GetMaxRemainingLifetime();
    Steps(*system, 5, 0.1f);
    EXPECT_EQ(system->particleCount(), 3);
    EXPECT_EQ(system->GetMaxRemainingLifetime(), longest);
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_NEAR(system->time(), 0.3f, 1e-5f);  // resumed, not restarted
    // A fourth particle, not a ninth: the five steps taken while paused left no births to catch up
    // on.
    system->Step(0.1f);
    EXPECT_EQ(system->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ClearDropsParticlesAndEmissionSwitchStopsBirths) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) { s.emission().rateOverTime = 10; });
    Steps(*system, 3, 0.1f);
    // Clear removes the particles but does not touch the play state, which is what sets it apart
    // from stopping with a clear.
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying());
    system->emission().enabled = false;
    Steps(*system, 3, 0.1f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isEmitting());  // still in its emitting state, just with emission off
    system->emission().enabled = true;
    // Exactly one birth shows that the three steps with emission off were not saved up; otherwise
    // four would appear at once.
    system->Step(0.1f);
    EXPECT_EQ(system->particleCount(), 1);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirths) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.main().maxParticles = 20;
        s.emission().rateOverTime = 100;
    });
    // Both ways of being born meet the same cap: Emit asks for 50 and gets 20, and the step's ten
    // births from the rate find no room.
    system->Emit(50);
    EXPECT_EQ(system->particleCount(), 20);
    system->Step(0.1f);
    EXPECT_EQ(system->particleCount(), 20);
}

TEST_F(ParticleSystemTest, StartLifetimeFollowsItsMode) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) {
        s.main().playOnAwake = false;
        s.main().duration = 1;
    });
    // A reference into the system's own settings, so the changes below reach it without being
    // assigned back.
    auto& lifetime = system->main().startLifetime;
    lifetime = engine::MinMaxCurve(2, 5);
    // Each particle draws its own lifetime between the two bounds. The system is stopped here,
    // which does not keep Emit from working.
    system->Emit(40);
    for (const auto& particle : system->GetParticles()) {
        EXPECT_GE(particle.startLifetime, 2);
        EXPECT_LE(particle.startLifetime, 5);
    }
    // The constant of a two-constants setting is its upper bound.
    EXPECT_EQ(lifetime.constant(), 5);
    EXPECT_EQ(lifetime.mode(), engine::ParticleSystemCurveMode::TwoConstants);

    system->Clear();
    lifetime.SetMode(engine::ParticleSystemCurveMode::Curve);
    lifetime.SetCurveMultiplier(3);
    lifetime.SetCurve({{0, 1}, {1, 0}});
    // The curve is read at the system's time at birth. Halfway through the duration of 1 s the
    // keys give 0.5, and the multiplier 3 makes it 1.5 s.
    system->SetTime(0.5f);
    system->Emit(1);
    ASSERT_EQ(system->particleCount(), 1);
    EXPECT_FLOAT_EQ(system->GetParticles()[0].startLifetime, 1.5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    ParticleSystem* system = AddSystem("fx", [](ParticleSystem& s) { s.main().playOnAwake = false; });
    EXPECT_TRUE(system->isStopped());
    Frame();
    EXPECT_EQ(system->particleCount(), 0);
    system->Play();
    Frame();
    // One frame at the default rate gives one birth; the frame before Play has added nothing to
    // it.
    EXPECT_EQ(system->particleCount(), 1);
}

TEST_F(ParticleSystemTest, WithChildrenReachesActiveSystemsBelow) {
    auto off = [](ParticleSystem& s) { s.main().playOnAwake = false; };
    ParticleSystem* parent = AddSystem("parent", off);
    ParticleSystem* child = AddSystem("child", off, &parent->GetTransform());
    ParticleSystem* hidden = AddSystem("hidden", off, &child->GetTransform());
    // Deactivated before any Play, so it shows that the walk down the hierarchy leaves out
    // inactive objects.
    hidden->GetSceneObject().SetActive(false);

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Without an argument Play includes the children. The parent is already playing from the call
    // before, and the call still has to reach the child.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, FramesAdvanceOnTheirClockAndSkipInactiveObjects) {
    // Builds a setup for either clock. The inner lambda copies the flag, since the parameter is
    // gone by the time AddSystem runs the setup.
    auto make = [](bool unscaled) {
        return [unscaled](ParticleSystem& s) {
            s.main().useUnscaledTime = unscaled;
            s.emission().rateOverTime = 10;
        };
    };
    ParticleSystem* scaled = AddSystem("scaled", make(false));
    ParticleSystem* unscaled = AddSystem("unscaled", make(true));
    ParticleSystem* fast = AddSystem("fast", make(false));
    fast->main().simulationSpeed = 2;
    // It woke and began to play like the others before it was switched off, so its time of 0 is
    // due to the inactive object, not to a system that was never started.
    ParticleSystem* inactive = AddSystem("inactive", make(false));
    inactive->GetSceneObject().SetActive(false);

    Frame();
    // A frame of 0.1 s at double speed counts as 0.2 s, which at 10 a second is two births.
    EXPECT_EQ(fast->particleCount(), 2);
    // At scale 0 the two frames add nothing to the scaled system, which stays at one particle,
    // while the unscaled one goes from one to three.
    world.GetClock().SetTimeScale(0);
    Frame();
    Frame();
    EXPECT_EQ(scaled->particleCount(), 1);
    EXPECT_EQ(unscaled->particleCount(), 3);
    EXPECT_EQ(inactive->particleCount(), 0);
    EXPECT_EQ(inactive->time(), 0);
}

// Keeps what the particle callbacks deliver. The object pointers are stored to be compared by
// identity, never followed.
class ContactRecorder : public engine::Behaviour {
public:
    std::vector<engine::SceneObject*> collisions;
    int triggers = 0;
    void OnParticleCollision(engine::SceneObject* other) override { collisions.push_back(other); }
    void OnParticleTrigger() override { ++triggers; }
};

TEST_F(ParticleSystemTest, CollisionsReachBothSidesAndTriggersTheEmitter) {
    ParticleSystem* system = AddSystem("fx");
    auto* own = system->GetSceneObject().AddComponent<ContactRecorder>();
    engine::SceneObject* wall = world.CreateObject("wall");
    auto* hit = wall->AddComponent<ContactRecorder>();

    // The messages are sent directly, without a moving particle or a collider, so this checks the
    // delivery alone. Each side is told about the other one, whereas a trigger has no other side
    // to tell.
    system->SendCollision(*wall);
    EXPECT_EQ(own->collisions, (std::vector<engine::SceneObject*>{wall}));
    EXPECT_EQ(hit->collisions, (std::vector<engine::SceneObject*>{&system->GetSceneObject()}));
    system->SendTrigger();
    EXPECT_EQ(own->triggers, 1);
    EXPECT_EQ(hit->triggers, 0);
}

}  // namespace
