#include "src/AppFramework/TimerManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestHost.h"

using AppFramework::TimerManager;
using components::TimerItem;

namespace {

struct Firing {
    int frame;
    float argument;
    float carry;  // Countdown_time and Last_Countdown_time after the firing; with interval 0 all
                  // the time gathered stays carried, and each argument is still one frame's time
};

bool operator==(const Firing& a, const Firing& b) {
    return a.frame == b.frame && a.argument == b.argument && a.carry == b.carry;
}

void PrintTo(const Firing& f, std::ostream* os) {
    *os << "{frame " << f.frame << ", arg " << f.argument << ", carry " << f.carry << "}";
}

struct TimerCase {
    const char* name;
    float second;
    int looptime;
    std::vector<float> frames;
    std::vector<Firing> firings;
    int droppedAtFrame;  // the frame step after which the list is empty; 0: never
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

std::vector<float> Frames(std::initializer_list<std::pair<float, int>> runs) {
    std::vector<float> frames;
    for (auto [seconds, count] : runs) frames.insert(frames.end(), count, seconds);
    return frames;
}

class TimerFiring : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresByTheSchedulingRule) {
    const TimerCase& c = GetParam();
    testsupport::TestHost host;
    auto* manager = host.GameManager().AddComponent<TimerManager>();
    int frame = 0;
    std::vector<Firing> seen;
    std::shared_ptr<TimerItem> item;
    item = manager->addSchedule(c.second, c.looptime, [&](float argument) {
        EXPECT_EQ(item->Countdown_time, item->Last_Countdown_time);
        seen.push_back({frame, argument, item->Countdown_time});
    });
    int droppedAt = 0;
    for (float seconds : c.frames) {
        ++frame;
        host.Step(seconds);
        if (!droppedAt && manager->ScheduledCount() == 0) droppedAt = frame;
    }
    EXPECT_EQ(seen, c.firings);
    EXPECT_EQ(droppedAt, c.droppedAtFrame);
    if (c.looptime < 0) EXPECT_EQ(item->looptime, c.looptime);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TimerFiring,
    testing::Values(
        TimerCase{"HalfSecondAtSteadyFrames", 0.5f, -1, Frames({{0.375f, 4}}),
                  {{2, 0.75f, 0.25f}, {3, 0.375f, 0.125f}, {4, 0.375f, 0.0f}}, 0},
        TimerCase{"OneShotFiresWhereTheSumEqualsTheInterval", 1.0f, 1, Frames({{0.25f, 5}}), {{4, 1.0f, 0.0f}}, 5},
        TimerCase{"EndlessCarriesOverThePeriods", 1.0f, -1, Frames({{0.75f, 6}}),
                  {{2, 1.5f, 0.5f}, {3, 0.75f, 0.25f}, {4, 0.75f, 0.0f}, {6, 1.5f, 0.5f}}, 0},
        TimerCase{"LongFrameIsCaughtUpOneFiringPerFrame", 1.0f, -1, Frames({{3.5f, 1}, {0.25f, 4}}),
                  {{1, 3.5f, 2.5f}, {2, 0.25f, 1.75f}, {3, 0.25f, 1.0f}, {4, 0.25f, 0.25f}}, 0},
        TimerCase{"LongFrameThenShortFrames", 1.0f, -1, Frames({{2.5f, 1}, {0.125f, 4}}),
                  {{1, 2.5f, 1.5f}, {2, 0.125f, 0.625f}, {5, 0.375f, 0.0f}}, 0},
        TimerCase{"IntervalZeroCountOneFiresOnTheNextStep", 0.0f, 1, Frames({{0.25f, 3}}), {{1, 0.25f, 0.25f}}, 2},
        TimerCase{"CountThreeFiresThreeTimes", 0.0f, 3, Frames({{0.5f, 5}}),
                  {{1, 0.5f, 0.5f}, {2, 0.5f, 1.0f}, {3, 0.5f, 1.5f}}, 4},
        TimerCase{"CountZeroNeverFires", 0.0f, 0, Frames({{0.5f, 2}}), {}, 1},
        TimerCase{"IntervalZeroGetsEachFramesTime", 0.0f, -1, std::vector<float>{0.5f, 0.125f, 2.0f},
                  {{1, 0.5f, 0.5f}, {2, 0.125f, 0.625f}, {3, 2.0f, 2.625f}}, 0}),
    [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

class TimerManagerTest : public testing::Test {
protected:
    testsupport::TestHost host;
    TimerManager* manager = host.GameManager().AddComponent<TimerManager>();
    std::vector<std::string> calls;

    std::shared_ptr<TimerItem> Add(std::string label, std::function<void()> action = {}, int looptime = -1) {
        return manager->addSchedule(0, looptime, [this, label, action](float) {
            calls.push_back(label);
            if (action) action();
        });
    }
};

TEST_F(TimerManagerTest, RecordsItsInstanceWhileItLives) {
    EXPECT_EQ(TimerManager::Instanse.Get(), manager);
    host.World().DestroyImmediate(manager);
    EXPECT_EQ(TimerManager::Instanse.Get(), nullptr);
}

TEST_F(TimerManagerTest, UsesTheUnscaledFrameTime) {
    host.World().GetClock().SetTimeScale(0.25f);
    float argument = -1;
    manager->addSchedule(0, 1, [&](float seconds) { argument = seconds; });
    host.Step(0.5f);
    EXPECT_EQ(argument, 0.5f);
}

TEST_F(TimerManagerTest, StepsFromTheOldestToTheNewest) {
    Add("a");
    Add("b");
    Add("c");
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TimerManagerTest, EntryAddedByACallbackRunsLastInTheSameFrameAndSkipsNoOne) {
    Add("a");
    Add("b", [&] { Add("new", {}, 1); }, 1);
    Add("c");
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "new"}));
    calls.clear();
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(manager->ScheduledCount(), 2u);  // b and new, finished, were dropped
}

TEST_F(TimerManagerTest, EntriesAddedByLateAdditionsWaitForTheNextFrame) {
    Add("a", [&] { Add("first", [&] { Add("second", {}, 1); }, 1); }, 1);
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "first"}));
    calls.clear();
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(TimerManagerTest, RemoveFromAnotherCallbackDropsUnreachedEntriesAtOnce) {
    std::shared_ptr<TimerItem> early, late;
    early = Add("early");
    Add("remover", [&] {
        early->remove();
        late->remove();
    }, 1);
    late = Add("late");
    host.Step();
    // "early" was already stepped this frame; "late" was not, so it never fires.
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "remover"}));
    EXPECT_EQ(manager->ScheduledCount(), 2u);  // early and remover wait for the next step
    host.Step();
    EXPECT_EQ(manager->ScheduledCount(), 0u);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerManagerTest, RemoveInsideItsOwnCallbackIsFinal) {
    std::shared_ptr<TimerItem> item;
    item = Add("self", [&] { item->remove(); }, 5);
    host.Step(0.1f, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_EQ(manager->ScheduledCount(), 0u);
    item->remove();  // after it was dropped: no effect
    EXPECT_EQ(item->looptime, 0);
}

TEST_F(TimerManagerTest, ThrowingCallbackEndsTheStepAndIsReported) {
    Add("a");
    auto thrower = manager->addSchedule(0, 2, [&](float) {
        calls.push_back("thrower");
        throw std::runtime_error("timer broke");
    });
    Add("c");
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower"}));
    EXPECT_TRUE(host.Console().Contains(engine::LogLevel::Error, "timer broke"));
    EXPECT_EQ(thrower->looptime, 1);  // already counted: not fired twice for the period
    calls.clear();
    host.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower"}));
    calls.clear();
    host.Step();  // the thrower is finished now and dropped; the rest go on
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(TimerManagerTest, AdditionsFromOtherThreadsDuringFramesAreKept) {
    constexpr int threadCount = 4, perThread = 500;
    std::atomic<int> fired{0}, done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) manager->addSchedule(0, 1, [&](float) { ++fired; });
            ++done;
        });
    }
    while (done < threadCount) host.Step();
    for (auto& thread : threads) thread.join();
    host.Step(0.1f, 2);
    EXPECT_EQ(fired, threadCount * perThread);
    EXPECT_EQ(manager->ScheduledCount(), 0u);
}

}  // namespace
