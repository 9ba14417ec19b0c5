/*
 * Drives World::Step with chosen frame lengths and checks the clocks read through Time. Time's
 * functions are static and act on the current world, so a test creates its World before it reads
 * or sets anything. No real waiting is involved: even realtimeSinceStartup is the sum of the
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"

using engine::Time;
using engine::World;

namespace {

// Records what deltaTime reads inside each callback, as the value differs between FixedUpdate and
// Update.
class StepCounter : public engine::Behaviour {
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas, deltas;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { deltas.push_back(Time::deltaTime()); }
};

TEST(Time, FramesAdvanceScaledAndUnscaledClocks) {
    World world;
    world.Step(0.25f);
    world.Step(0.5f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.75);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.75);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.75);
    // At scale 2 a frame of 0.25 adds 0.5 to game time, 0.75 + 0.5 = 1.25, but only 0.25 to
    // unscaled time, which reaches 1.0.
    Time::SetTimeScale(2);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::time(), 1.25);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
}

TEST(Time, TimeScaleZeroStopsGameTimeAndFixedSteps) {
    World world;
    auto* counter = world.CreateObject("o")->AddComponent<StepCounter>();
    world.Step(0.04f);
    const int before = counter->fixedSteps;
    Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_EQ(counter->fixedSteps, before);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.04, 1e-6);
    // The five paused frames still count here: 0.04 + 5 * 0.1 = 0.54.
    EXPECT_NEAR(Time::unscaledTime(), 0.54, 1e-6);
    EXPECT_EQ(counter->deltas.back(), 0.0f) << "Update still runs, with no game time";
    Time::SetTimeScale(1);
    world.Step(0.04f);
    // Two steps for 0.04 show that the paused half second left no backlog to catch up on.
    EXPECT_EQ(counter->fixedSteps, before + 2);
}

// Time left over is carried into the next frame. With a step of 0.02, a frame of 0.03 gives one
// step and leaves 0.01; the next 0.03 makes 0.04 and gives two more, 3 in all.
TEST(Time, FixedStepsFollowAccumulatedGameTime) {
    const struct {
        float fixed;
        std::vector<float> frames;
        int steps;
    } cases[] = {
        {0.02f, {0.02f, 0.02f, 0.02f}, 3},
        {0.02f, {0.01f, 0.01f, 0.01f, 0.01f}, 2},
        {0.02f, {0.1f}, 5},
        {0.02f, {0.03f, 0.03f}, 3},
        {0.5f, {0.25f, 0.25f, 0.25f}, 1},
    };
    for (const auto& c : cases) {
        World world;
        world.GetClock().SetFixedDeltaTime(c.fixed);
        auto* counter = world.CreateObject("o")->AddComponent<StepCounter>();
        for (float frame : c.frames) world.Step(frame);
        EXPECT_EQ(counter->fixedSteps, c.steps) << "fixed " << c.fixed << ", " << c.frames.size() << " frames";
        for (float d : counter->fixedDeltas) EXPECT_FLOAT_EQ(d, c.fixed) << "deltaTime reads the fixed step";
    }
}

TEST(Time, MaximumDeltaClampsGameTimeOnly) {
    World world;
    EXPECT_TRUE(std::isinf(Time::maximumDeltaTime())) << "tests see their long frames as they are";
    Time::SetMaximumDeltaTime(0.1f);
    world.Step(2.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.5f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.5);
}

TEST(Time, RejectsBadValues) {
    World world;
    EXPECT_THROW(world.Step(-1), std::invalid_argument);
    // NaN compares false with every number, so a plain test for less than zero would let it
    // through.
    EXPECT_THROW(world.Step(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
    // The refused steps must not have counted as frames.
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST(Time, NeedsACurrentWorld) {
    // No World is alive here, since each other test destroys its own on leaving.
    EXPECT_THROW(Time::deltaTime(), std::logic_error);
}

}  // namespace
