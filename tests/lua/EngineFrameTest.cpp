// The per-frame driver and routines written in Lua.
#include "platform/lua/LuaLooper.h"
#include "tests/lua/EngineFixture.h"

namespace enginetest {
namespace {

// Steps a world whose LuaLooper component drives a Lua state, and checks frame events, queued
// releases, coroutines and delayed calls. Scripts append to globals such as log or calls, and the
// C++ side compares these after steps of exact length. The looper needs its state before the first
// step. Script errors during a frame go to the recorded console and do not reach the test as
// exceptions.
class EngineFrameTest : public EngineTest {
protected:
    EngineFrameTest() {
        looper = world.CreateObject("looper")->AddComponent<lua::LuaLooper>();
        looper->SetState(state);
    }
    // Reads the global log, which the test's script must have set to a table of strings.
    std::vector<std::string> Log() { return Eval<std::vector<std::string>>("log"); }

    // Points to a component on an object in the fixture's world, not to one this class owns.
    lua::LuaLooper* looper;
};

TEST_F(EngineFrameTest, SubscribersGetTheFrameTimesAndAFailingOneStopsNoOther) {
    // The second argument of Add is handed to the handler as its first parameter, which is how
    // self becomes owner. The late handler is kept in a global because Remove needs the same
    // function value.
    Run(R"(
        log = {}
        Time.timeScale = 0.5
        Time.fixedDeltaTime = 0.05
        FrameEvents.FixedUpdate:Add(function(step) log[#log + 1] = string.format("fixed %.2f", step) end)
        FrameEvents.Update:Add(function(dt, unscaled) log[#log + 1] = string.format("update %.2f %.2f", dt, unscaled) end)
        FrameEvents.Update:Add(function() error("boom") end)
        local owner = {name = "owner"}
        FrameEvents.Update:Add(function(self) log[#log + 1] = "after " .. self.name end, owner)
        lateHandler = function() log[#log + 1] = "late" end
        FrameEvents.LateUpdate:Add(lateHandler)
    )");
    // Half speed turns 0.2 seconds into 0.1 of game time, which holds two fixed steps of 0.05.
    // Update receives both the scaled and the unscaled time.
    Step(0.2f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"fixed 0.05", "fixed 0.05", "update 0.10 0.20", "after owner", "late"}));
    ASSERT_EQ(console.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(console.Texts(engine::LogLevel::Error)[0].find("boom"), std::string::npos);

    // Handlers look up the global log on each call, so they write to the new table.
    Run("log = {} FrameEvents.LateUpdate:Remove(lateHandler)");
    Step(0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"fixed 0.05", "update 0.05 0.10", "after owner"}));
    // The failing handler stays subscribed and reports once more, giving two errors in total.
    EXPECT_EQ(console.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(EngineFrameTest, ReleasedReferencesAreFreedOnceAFrameAndAClosedStateIsSkipped) {
    {
        // When these handles go out of scope their references are only queued; the next step frees
        // them.
        lua::Function dropped = state.GetFunction("print");
        lua::Table alsoDropped = state.NewTable();
    }
    EXPECT_GT(state.PendingReleases(), 0u);
    Step(0.1f);
    EXPECT_EQ(state.PendingReleases(), 0u);

    Run("FrameEvents.Update:Add(function() Console.Log('tick') end)");
    // The handler is still subscribed, so a tick or an error in the console would show that the
    // driver had used the closed state. The fixture's destructor calls Dispose a second time.
    state.Dispose();
    Step(0.1f);
    EXPECT_TRUE(console.Texts(engine::LogLevel::Info).empty());
    EXPECT_TRUE(console.Texts(engine::LogLevel::Error).empty());
}

TEST_F(EngineFrameTest, TheDriverIsCreatedByName) {
    lua::LuaLooper::Register();
    engine::Component* made = world.CreateObject("host")->AddComponent("LuaLooper");
    EXPECT_NE(dynamic_cast<lua::LuaLooper*>(made), nullptr);
}

TEST_F(EngineFrameTest, ALuaRoutineWaitsForFramesSecondsAndConditions) {
    Run(R"(
        log = {}
        probe = SceneObject.New("runner"):AddComponent("Probe")
        routine = probe:StartCoroutine(function()
            log[#log + 1] = "start " .. Time.frameCount
            coroutine.yield()
            log[#log + 1] = "next " .. Time.frameCount
            coroutine.yield(WaitForSeconds(0.25))
            log[#log + 1] = string.format("waited %.1f", Time.time)
            coroutine.yield(WaitForEndOfFrame())
            log[#log + 1] = "end of frame " .. Time.frameCount
            local polls = 0
            coroutine.yield(WaitUntil(function() polls = polls + 1 return polls >= 3 end))
            log[#log + 1] = "until " .. polls
        end)
    )");
    // StartCoroutine runs the routine to its first yield at once, before any frame.
    EXPECT_EQ(Log(), std::vector<std::string>{"start 0"});
    EXPECT_TRUE(Eval<bool>("routine.isRunning"));
    Step(0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"start 0", "next 1"}));
    // The wait began at 0.1 and is due at 0.35, so the frames at 0.2 and 0.3 add nothing. The one
    // at 0.4 ends it, and the end of that same frame resumes the routine again.
    Step(0.1f, 2);
    EXPECT_EQ(Log().size(), 2u);
    Step(0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"start 0", "next 1", "waited 0.4", "end of frame 4"}));
    Step(0.1f, 4);
    // Polling stops at the first true answer, which is the third.
    EXPECT_EQ(Log().back(), "until 3");
    EXPECT_FALSE(Eval<bool>("routine.isRunning"));
    EXPECT_TRUE(console.Texts(engine::LogLevel::Error).empty());
}

TEST_F(EngineFrameTest, ARoutineEndsWithItsErrorItsObjectOrAStop) {
    Run(R"(
        counts = {0, 0, 0}
        local function counter(i) return function() while true do counts[i] = counts[i] + 1 coroutine.yield() end end end
        a = SceneObject.New("a"):AddComponent("Probe")
        b = SceneObject.New("b"):AddComponent("Probe")
        a:StartCoroutine(counter(1))
        stopped = b:StartCoroutine(coroutine.create(counter(2)))
        b:StartCoroutine(counter(3))
        b:StartCoroutine(function() coroutine.yield() error("bad thing") end)
        b:StartCoroutine(function() coroutine.yield(42) end)
    )");
    // The bad yield fails in the first step, inside StartCoroutine; the error after the
    // first frame.
    ASSERT_EQ(console.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(console.Texts(engine::LogLevel::Error)[0].find("a routine yielded number"), std::string::npos);
    Step(0.1f);
    ASSERT_EQ(console.Texts(engine::LogLevel::Error).size(), 2u);
    const std::string failure = console.Texts(engine::LogLevel::Error)[1];
    EXPECT_EQ(failure.rfind("Lua error in coroutine (function at test:9) on 'b': test:9: bad thing\n", 0), 0u)
        << failure;
    EXPECT_NE(failure.find("stack traceback"), std::string::npos) << failure;

    Run("b:StopCoroutine(stopped) SceneObject.Destroy(a.sceneObject)");
    Step(0.1f, 3);
    // Each counter reached 1 on starting and 2 in the first frame. The first gets one more frame
    // because destruction waits for the frame's end, the second was stopped, and the third runs
    // three more, to 5.
    EXPECT_EQ(Eval<std::vector<int>>("counts"), (std::vector<int>{3, 2, 5}));
    Run("b:StopAllCoroutines()");
    Step(0.1f);
    EXPECT_EQ(Eval<int>("counts[3]"), 5);

    EXPECT_EQ(ErrorOf("b:StartCoroutine(5)"), "StartCoroutine expects a function or a coroutine, got number");
    Run("b.sceneObject:SetActive(false)");
    // A routine cannot be started on an inactive object.
    EXPECT_NE(ErrorOf("b:StartCoroutine(function() end)"), "");
}

TEST_F(EngineFrameTest, DelayedCallsRunLuaFunctionsOnGameTime) {
    Run(R"(
        calls = 0
        probe = SceneObject.New("timer"):AddComponent("Probe")
        probe:Invoke(function() calls = calls + 1 end, 0.15)
        probe:Invoke(function() error("late failure") end, 0.05)
        repeating = probe:InvokeRepeating(function() calls = calls + 10 end, 0.1, 0.1)
    )");
    // At 0.1 the repeating call has run once, adding 10, and the failing call has not held it up.
    // By 0.2 the single call due at 0.15 adds 1 and the repeat another 10, giving 21.
    Step(0.1f);
    EXPECT_EQ(Eval<int>("calls"), 10);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "late failure"));
    Step(0.1f);
    EXPECT_EQ(Eval<int>("calls"), 21);
    Run("probe:CancelInvoke(repeating)");
    Step(0.1f, 3);
    EXPECT_EQ(Eval<int>("calls"), 21);
    // Calls that have run, failed or been cancelled no longer count as pending.
    EXPECT_FALSE(Eval<bool>("probe:IsInvoking()"));
}

}  // namespace
}  // namespace enginetest
