// The tween runtime: ends, kills and their guards, failures, timing rules, and the runner's
// place in the frame.
#include "platform/engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"

namespace {

using engine::Ease;
using engine::FloatTween;
using engine::LoopKind;
using engine::Tween;
using engine::TweenRunner;

// One float tween from 0 toward 10 over 1 s, linear, recording every value set and completion.
class Tweens : public testing::Test {
protected:
    Tweens() { TweenRunner::Install(world); }

    std::shared_ptr<FloatTween> Start(float end = 10, float duration = 1) {
        auto tween = Runner().Float([this] { return value; },
                                    [this](float v) {
                                        value = v;
                                        set.push_back(v);
                                        if (onSet) onSet();
                                    },
                                    end, duration);
        tween->SetEase(Ease::Linear).OnComplete([this] { ++completions; });
        return tween;
    }
    TweenRunner& Runner() { return TweenRunner::Of(world); }

    engine::ConsoleRecorder console;
    engine::World world;
    float value = 0;
    std::vector<float> set;
    std::function<void()> onSet;
    int completions = 0;
};

TEST_F(Tweens, KillWithCompletionSetsTheEndOnceAndCompletesOnce) {
    auto tween = Start();
    world.Step(0.25f);
    tween->Kill(true);
    tween->Kill(true);
    EXPECT_EQ(set, (std::vector<float>{2.5f, 10}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
    world.Step(0.25f);
    EXPECT_EQ(set.size(), 2u);
}

// A setter asking to kill its own tween: the kill waits for the update to end, the end value
// goes through the setter once more, and the setter's second request changes nothing.
TEST_F(Tweens, KillFromInsideTheUpdateWaitsAndDoesNotRecurse) {
    auto tween = Start();
    int asked = 0;
    onSet = [&] {
        ++asked;
        tween->Kill(true);
        EXPECT_EQ(completions, 0);
    };
    world.Step(0.25f);
    EXPECT_EQ(set, (std::vector<float>{2.5f, 10}));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
}

// Killed on its last update, a tween does not set the end twice.
TEST_F(Tweens, KillOnTheLastUpdateSetsTheEndOnce) {
    auto tween = Start();
    onSet = [&] {
        if (value == 10) tween->Kill(true);
    };
    world.Step(1.0f);
    EXPECT_EQ(set, (std::vector<float>{10}));
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, EndsWithAndWithoutCompletion) {
    struct Case {
        const char* name;
        float duration;
        std::function<void(Tween&)> act;  // before the first frame
        std::vector<float> set;            // after frames of 0.25 s
        int completions;
    };
    const Case cases[] = {
        {"runs out", 1, [](Tween&) {}, {2.5f, 5, 7.5f, 10}, 1},
        {"killed", 1, [](Tween& t) { t.Kill(); }, {}, 0},
        // During its delay the start is read first, then the end set.
        {"completed in its delay", 1, [](Tween& t) { t.SetDelay(5).Kill(true); }, {10}, 1},
        {"endless, completed", 1, [](Tween& t) { t.SetLoops(-1).Kill(true); }, {10}, 1},
        {"back and forth twice", 1, [](Tween& t) { t.SetLoops(2, LoopKind::BackAndForth); },
         {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, 1},
        {"eased", 1, [](Tween& t) { t.SetEase(Ease::InQuad); }, {0.625f, 2.5f, 5.625f, 10}, 1},
        {"speed-based, 20 a second", 20, [](Tween& t) { t.SetSpeedBased(); }, {5, 10}, 1},
        // Nothing to run: complete at the first step, setting nothing.
        {"no duration", 0, [](Tween&) {}, {}, 1},
        {"no speed", 0, [](Tween& t) { t.SetSpeedBased(); }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        set.clear();
        completions = 0;
        auto tween = Start(10, c.duration);
        c.act(*tween);
        for (int i = 0; i < 10; ++i) world.Step(0.25f);
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(Tweens, SnappingSetsWholeNumbers) {
    auto tween = Runner().Float([] { return 0.0f; }, [this](float v) { set.push_back(v); }, 3, 1, true);
    tween->SetEase(Ease::Linear);
    for (int i = 0; i < 4; ++i) world.Step(0.25f);
    EXPECT_EQ(set, (std::vector<float>{1, 2, 2, 3}));
}

// A target destroyed meanwhile ends the tween at its next step without touching anything.
TEST_F(Tweens, DestroyedTargetEndsWithoutCompletion) {
    engine::SceneObject* target = world.CreateObject("target");
    auto tween = Start();
    tween->SetTarget(target);
    world.Step(0.25f);
    world.DestroyImmediate(target);
    world.Step(0.25f);
    tween->Kill(true);
    EXPECT_EQ(set, (std::vector<float>{2.5f}));
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween->IsActive());
}

// A failing setter or callback is reported and ends its tween; the others go on.
TEST_F(Tweens, FailuresAreReportedAndEndOnlyTheirTween) {
    engine::SceneObject* target = world.CreateObject("coin");
    auto failing = Runner().Float([] { return 0.0f; }, [](float) { throw std::runtime_error("no setter"); }, 1, 1);
    failing->SetTarget(target);
    auto raising = Runner().Float([] { return 0.0f; }, [](float) {}, 1, 0.25f);
    raising->OnComplete([] { throw std::runtime_error("no callback"); });
    auto fine = Start();
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(console.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Exception in tween of 'coin': no setter", "Exception in tween: no callback"}));
    EXPECT_FALSE(failing->IsActive());
    EXPECT_FALSE(raising->IsActive());
    EXPECT_EQ(set, (std::vector<float>{2.5f, 5}));
}

// Frame tweens step after Update, late ones after LateUpdate; one started during a step runs
// from the next; installing twice steps once.
TEST_F(Tweens, StepsInTheFrameOnce) {
    EXPECT_EQ(TweenRunner::Install(world).frame, TweenRunner::Install(world).frame);
    auto tween = Start();
    std::shared_ptr<FloatTween> started;
    onSet = [&] {
        if (!started) started = Runner().Float([] { return 0.0f; }, [this](float v) { set.push_back(-v); }, 1, 1);
    };
    world.Step(0.25f);
    EXPECT_EQ(set, (std::vector<float>{2.5f}));
    world.Step(0.25f);
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[1], 5);
    EXPECT_LT(set[2], 0);
    EXPECT_EQ(Runner().ActiveCount(), 2u);
}

TEST(Eases, RunFromZeroToOneAndTheBackOnesOvershoot) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(engine::EaseValue(static_cast<Ease>(e), 0), 0, 1e-6);
        EXPECT_NEAR(engine::EaseValue(static_cast<Ease>(e), 1), 1, 1e-6);
    }
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0);
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.8f), 1);
    EXPECT_LT(engine::EaseValue(Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(engine::EaseValue(Ease::InOutBack, 0.9f), 1);
    EXPECT_EQ(engine::EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
}

}  // namespace
