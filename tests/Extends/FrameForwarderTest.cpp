// Frame, late-frame and physics-step forwarders and timed repeats, through Lua.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "src/AppFramework/TimerManager.h"
#include "src/Extends/TimerExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using extendstest::ForwarderFixture;

class FrameForwarders : public ForwarderFixture {};

TEST_F(FrameForwarders, FrameFunctionsRunAtTheirMomentsWithoutArguments) {
    Object("target");
    host.World().GetClock().SetFixedDeltaTime(0.02f);
    host.RunLua(R"(
        target:Update_Lua(function(...) log("u" .. select("#", ...)) end)
        target:LateUpdate_Lua(function(...) log("l" .. select("#", ...)) end)
        target:FixedUpdate_Lua(function(...) log("f" .. select("#", ...)) end)
    )");
    // With a fixed step of 0.02 a frame of 0.04 seconds holds two physics steps, which run before
    // the frame's update and late update. The digit after each letter is the argument count, so a
    // stray argument would show as u1 instead of u0.
    host.Step(0.04f);
    EXPECT_EQ(Log(), "f0 f0 u0 l0");
}

// A pass calls each object's function as it is when the object's turn comes: replaced or cleared by
// an earlier call of the same pass, the new one counts already.
TEST_F(FrameForwarders, FunctionsChangedDuringAPassCountAtTheirTurn) {
    for (const char* name : {"a", "b", "c", "d"}) Object(name);
    host.RunLua(R"(
        a:Update_Lua(function()
            log("a1")
            a:Update_Lua(function() log("a2") end)
            b:Update_Lua(function() log("b2") end)
            c:Update_Remove_Lua()
        end)
        b:Update_Lua(function() log("b1") end)
        c:Update_Lua(function() log("c1") end)
        d:Update_Lua(function() log("d1") end)
    )");
    // Frame 1 logs a1, then b2 because a has already replaced b's function, skips the cleared c
    // and logs d1. The replacement a makes of its own function shows in frame 2, as a2, since a's
    // turn in frame 1 had already come.
    host.Step(0.02f, 2);
    EXPECT_EQ(Log(), "a1 b2 d1 a2 b2 d1");
    EXPECT_TRUE(Errors().empty());
}

// Whatever an earlier call of the same pass did to a later object counts at its turn: deactivated
// or destroyed it is skipped, activated again (already started) it runs. An object destroying
// itself from its own call spares the next one.
TEST_F(FrameForwarders, ObjectsStoppedOrStartedDuringAPassCountAtTheirTurn) {
    for (const char* name : {"a", "b", "c", "d", "e"}) Object(name);
    host.RunLua(R"(
        frame = 0
        a:Update_Lua(function()
            frame = frame + 1
            log("a")
            if frame == 1 then
                b:SetActive(false)
                Object.DestroyImmediate(c)
            else
                b:SetActive(true)
            end
        end)
        b:Update_Lua(function() log("b") end)
        c:Update_Lua(function() log("c") end)
        d:Update_Lua(function() log("d") Object.DestroyImmediate(d) end)
        e:Update_Lua(function() log("e") end)
    )");
    // In frame 1 a stops b and destroys c, so d and e follow, and d destroys itself after logging.
    // In frame 2 a activates b again before b's turn, which gives a b e.
    host.Step(0.02f, 2);
    EXPECT_EQ(Log(), "a d e a b e");
    EXPECT_TRUE(Errors().empty());
}

struct Firing {
    // Counted from 1, like the Lua global the test sets before each step.
    int frame;
    // Seconds gathered since the previous firing, or since scheduling for the first one, and not
    // the interval.
    float argument;
};

struct TimerCase {
    const char* name;
    const char* schedule;  // arguments after the function
    float timeScale;
    std::vector<float> frames;
    std::vector<Firing> firings;
    int takenOutAtFrame;  // 0: still listed after the last frame
};

// Expands runs of equal frames into one list: {{2.5f, 1}, {0.25f, 3}} gives 2.5, 0.25, 0.25, 0.25.
std::vector<float> Frames(std::initializer_list<std::pair<float, int>> runs) {
    std::vector<float> frames;
    for (auto [seconds, count] : runs) frames.insert(frames.end(), count, seconds);
    return frames;
}

TEST_F(FrameForwarders, ScheduledRecordsFireByGatheredTime) {
    // A record fires at most once a frame and carries the surplus over. With interval 1, a frame
    // of 2.5 leaves 1.5 gathered; 0.25 more makes 1.75, which fires and leaves 0.75; another 0.25
    // makes exactly 1 and fires again. A record whose count has reached 0 stays listed until the
    // next frame takes it out, hence frame 13 after a last firing in frame 12. A count of 0 from
    // the start leaves in frame 1 without firing.
    const TimerCase cases[] = {
        {"count 3 at a steady quarter second", "1, 3", 1, Frames({{0.25f, 13}}), {{4, 1}, {8, 1}, {12, 1}}, 13},
        {"one long frame catches up on the following ones", "1, 3", 1, Frames({{2.5f, 1}, {0.25f, 3}}),
         {{1, 2.5f}, {2, 0.25f}, {3, 0.25f}}, 4},
        {"count 0 never fires", "1, 0", 1, Frames({{2, 2}}), {}, 1},
        {"endless every half second", "0.5, -1", 1, Frames({{0.25f, 6}}), {{2, 0.5f}, {4, 0.5f}, {6, 0.5f}}, 0},
        {"interval 0 fires every frame", "0, 2", 1, Frames({{0.125f, 3}}), {{1, 0.125f}, {2, 0.125f}}, 3},
        {"game time stands still at time scale 0", "0.5, 1", 0, Frames({{0.5f, 3}}), {}, 0},
        {"real time runs on at time scale 0", "0.5, 1, true", 0, Frames({{0.5f, 2}}), {{1, 0.5f}}, 2},
        {"an infinite count is endless", "1, math.huge", 1, Frames({{1, 3}}), {{1, 1}, {2, 1}, {3, 1}}, 0},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = Object("target");
        host.World().GetClock().SetTimeScale(c.timeScale);
        // The globals are set anew for each case, because the Lua state is shared by the whole
        // loop. The callback stores the frame number and its argument as a pair, read back below
        // as fields 1 and 2.
        host.RunLua("fired = {} frame = 0 record = target:addSchedule(function(dt) fired[#fired + 1] = {frame, dt} end, " +
                    std::string(c.schedule) + ")");
        auto* timers = object.GetComponent<Extends::TimerExt>();
        ASSERT_NE(timers, nullptr);
        int takenOut = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            host.RunLua("frame = " + std::to_string(i + 1));
            host.Step(c.frames[i]);
            // Keeps the first frame after which the list is empty; 0 means the record was still
            // there at the end, matching the convention of the table.
            if (!takenOut && timers->Records().empty()) takenOut = static_cast<int>(i + 1);
        }
        std::vector<Firing> seen;
        const int count = host.Eval<int>("#fired");
        for (int i = 1; i <= count; ++i) {
            seen.push_back({host.Eval<int>("fired[" + std::to_string(i) + "][1]"),
                            host.Eval<float>("fired[" + std::to_string(i) + "][2]")});
        }
        // Must end the test on a mismatch, since the loop below indexes both lists with the size
        // of one.
        ASSERT_EQ(seen.size(), c.firings.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].frame, c.firings[i].frame) << "firing " << i;
            EXPECT_FLOAT_EQ(seen[i].argument, c.firings[i].argument) << "firing " << i;
        }
        EXPECT_EQ(takenOut, c.takenOutAtFrame);
        // Puts back what the case changed: the clock belongs to the shared world, and the next
        // case makes another object named target.
        host.World().GetClock().SetTimeScale(1);
        host.World().DestroyImmediate(&object);
    }
}

TEST_F(FrameForwarders, ACallbackSeesItsRecordAlreadyCountedDown) {
    Object("target");
    host.RunLua(R"(
        record = target:addSchedule(function() log(record.looptime .. "/" .. record.Countdown_time) end, 0.5, 2)
    )");
    // The gathered time counts upwards in spite of the field's name. Frame 1 gathers 0.75, takes
    // off 0.5 and calls with 0.25 left and one repeat to go; frame 2 makes 1.0, takes off 0.5 and
    // calls with 0.5 left and none to go. Frame 3 makes no call. A callback may therefore read
    // looptime 0 as its last run.
    host.Step(0.75f, 3);
    EXPECT_EQ(Log(), "1/0.25 0/0.5");
}

TEST_F(FrameForwarders, RemoveStopsARecordAndItLeavesOnTheNextFrame) {
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(record = target:addSchedule(function() log("tick") end, 0.5, -1))");
    host.Step(0.5f, 2);
    host.RunLua("record:remove()");
    // The third interval is complete here, yet nothing fires: remove sets the count to 0, and a
    // record with count 0 is taken out before it can be called.
    host.Step(0.5f);
    EXPECT_EQ(Log(), "tick tick");
    EXPECT_TRUE(object.GetComponent<Extends::TimerExt>()->Records().empty());
    EXPECT_EQ(host.Eval<int>("record.looptime"), 0);
    EXPECT_TRUE(host.Eval<bool>("record.func == nil"));  // released when it was taken out
}

TEST_F(FrameForwarders, ANilFunctionCountsDownWithoutError) {
    engine::SceneObject& object = Object("target");
    host.RunLua("record = target:addSchedule(nil, 0.1, 2)");
    // Two frames use up the two repeats and the third takes the record out, the same course as
    // with a function set.
    host.Step(0.1f, 3);
    EXPECT_TRUE(object.GetComponent<Extends::TimerExt>()->Records().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FrameForwarders, RecordsAddedOrStoppedByACallback) {
    Object("target");
    // The global added keeps the first callback from scheduling and removing again on its second
    // run. All intervals are 0, so a record is due in each frame and the log shows purely which
    // records the pass visited.
    host.RunLua(R"(
        target:addSchedule(function()
            log("first")
            if not added then
                added = target:addSchedule(function() log("added") end, 0, 1)
                second:remove()
            end
        end, 0, 2)
        second = target:addSchedule(function() log("second") end, 0, 5)
    )");
    host.Step(0.1f);
    EXPECT_EQ(Log(), "first");  // the stopped record is skipped, the new one waits a frame
    host.Step(0.1f);
    EXPECT_EQ(Log(), "first added");
}

TEST_F(FrameForwarders, AFailingTimerFunctionIsCountedDownAndTheRestWaitAFrame) {
    Object("target");
    host.RunLua(R"(
        failing = target:addSchedule(function() log("bad") error("timer failed") end, 0, 1)
        target:addSchedule(function() log("good") end, 0, 3)
    )");
    // The count goes down before the call, so an error cannot make a record repeat without end.
    // The error also ends this frame's pass, and good is not reached.
    host.Step(0.1f);
    EXPECT_EQ(Log(), "bad");
    EXPECT_EQ(host.Eval<int>("failing.looptime"), 0);
    EXPECT_EQ(Errors().size(), 1u);
    // The failing record has no repeats left and is dropped, which lets the pass get to good.
    host.Step(0.1f);
    EXPECT_EQ(Log(), "good");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FrameForwarders, DestroyingTheObjectReleasesItsTimerFunctionsThroughTheTimerManager) {
    auto* manager = host.GameManager().AddComponent<AppFramework::TimerManager>();
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(
        kept = target:addSchedule(function() log("a") end, 0.1, -1)
        target:addSchedule(function() log("b") end, 0.1, -1)
    )");
    host.Step(0.1f);
    EXPECT_EQ(Log(), "a b");
    host.World().Destroy(&object);
    // The records still fire in this frame, which is the second "a b" checked at the end.
    host.Step(0.1f);  // the object goes at the end of this frame; its component's memory with it
    // One entry stands for the whole component, although it held two functions.
    EXPECT_EQ(manager->ScheduledCount(), 1u);
    EXPECT_TRUE(host.Eval<bool>("kept.func ~= nil"));
    host.Step(0.1f);  // the manager's step runs the release
    // The release clears the function alone; a script that kept the record can still read its
    // interval and count.
    EXPECT_TRUE(host.Eval<bool>("kept.func == nil"));
    EXPECT_FLOAT_EQ(host.Eval<float>("kept.second"), 0.1f);
    EXPECT_EQ(host.Eval<int>("kept.looptime"), -1);
    host.Step(0.1f, 3);
    EXPECT_EQ(Log(), "a b");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FrameForwarders, WithoutATimerManagerTheHandlesAreLeftToTheBindingLayer) {
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(kept = target:addSchedule(function() end, 1, -1))");
    // Nobody is there to run the delayed release, so the record a script kept still has its
    // function after two more frames.
    host.World().DestroyImmediate(&object);
    host.Step(0.1f, 2);
    EXPECT_TRUE(host.Eval<bool>("kept.func ~= nil"));
}

TEST_F(FrameForwarders, AddScheduleFormsAreChosenByCount) {
    engine::SceneObject& object = Object("target");
    EXPECT_FALSE(host.Eval<bool>("target:addSchedule(function() end, 1, 1).isunscale"));
    EXPECT_TRUE(host.Eval<bool>("target:addSchedule(function() end, 1, 1, true).isunscale"));
    // Three arguments select game time and four let the caller choose; five fit neither form. The
    // refused call adds nothing, so two records are listed below.
    auto error = host.Eval<std::string>("select(2, pcall(function() target:addSchedule(function() end, 1, 1, true, 5) end))");
    EXPECT_NE(error.find("invalid arguments to method"), std::string::npos) << error;
    EXPECT_EQ(object.GetComponent<Extends::TimerExt>()->Records().size(), 2u);

    engine::SceneObject& fresh = Object("fresh");
    // A number in the function's place is refused before the timer component is added, so a failed
    // call leaves the object as it was.
    host.Eval<bool>("pcall(function() fresh:addSchedule(1, 1, 1) end)");
    EXPECT_EQ(fresh.GetComponent<Extends::TimerExt>(), nullptr);
}

TEST_F(FrameForwarders, ARecordMadeByNewIsNeverStepped) {
    Object("target");
    // Constructing a record puts it in no component's list, and being in such a list is what gets
    // a record stepped.
    host.RunLua(R"(record = Extends.CountTimerInfo.New(1, 2, function() log("fired") end, false))");
    host.Step(1, 4);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(host.Eval<int>("record.looptime"), 2);
    // The constructor takes exactly four arguments of fitting types: tried here are one too few,
    // one too many and a string that is no number.
    for (const char* call : {"Extends.CountTimerInfo.New(1, 2, print)", "Extends.CountTimerInfo.New(1, 2, print, false, 1)",
                             "Extends.CountTimerInfo.New('a', 2, print, false)"}) {
        auto error = host.Eval<std::string>(std::string("select(2, pcall(function() return ") + call + " end))");
        EXPECT_NE(error.find("invalid arguments to ctor method: Extends.CountTimerInfo.New"), std::string::npos)
            << call << ": " << error;
    }
}

TEST_F(FrameForwarders, WrittenCountsFollowTheIntegerRule) {
    host.RunLua("record = Extends.CountTimerInfo.New(1, 2, nil, false)");
    const struct {
        const char* written;
        int read;
    } cases[] = {
        {"2.9", 2},
        {"-2.9", -2},
        {"math.huge", std::numeric_limits<int>::min()},
        {"-math.huge", std::numeric_limits<int>::min()},
        {"0/0", std::numeric_limits<int>::min()},
        {"2^40", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        host.RunLua(std::string("record.looptime = ") + c.written);
        EXPECT_EQ(host.Eval<int>("record.looptime"), c.read) << c.written;
    }
    // The remaining fields keep what a script writes, while Last_Countdown_time, which is not
    // written, stays at its initial 0.
    host.RunLua("record.second = 0.25 record.Countdown_time = 3 record.isunscale = true record.func = print");
    EXPECT_TRUE(host.Eval<bool>(
        "record.second == 0.25 and record.Countdown_time == 3 and record.Last_Countdown_time == 0 and "
        "record.isunscale and record.func == print"));
}

}  // namespace
