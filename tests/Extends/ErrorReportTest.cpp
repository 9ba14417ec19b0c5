// A Lua error from any kind of callback reaches the console in one form: where it was in the
// script's terms, the Lua message, then the Lua traceback.
#include <gtest/gtest.h>

#include <string>

#include "src/AppFramework/WebRequestManager.h"
#include "tests/Extends/ForwarderFixture.h"

namespace extendstest {
namespace {

// Runs one failing script per kind of callback and checks the console report it leads to. Each
// table row holds a script that registers a function raising 'boom' and the first line expected
// for it. The single parameterised test runs the script, steps a few frames so that the callback
// fires, then takes the first error and checks its heading, the traceback header and the script
// position in turn.
struct Callback {
    const char* name;
    const char* script;  // run with the object 'player' as a global; its failing function is on line 1
    const char* report;  // the report's first line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Callback; failures then show the row's name.
void PrintTo(const Callback& c, std::ostream* os) { *os << c.name; }

// The expected 'test:1:' holds only while a script has no line break. Adjacent literals join
// without one, so the split DestroyListener row is still a single line. The names become test
// names and may hold only letters and digits.
const Callback kCallbacks[] = {
    {"FrameFunction", "player:Update_Lua(function() error('boom') end)",
     "Lua error in Update_Lua on 'player': test:1: boom"},
    {"LateFrameFunction", "player:LateUpdate_Lua(function() error('boom') end)",
     "Lua error in LateUpdate_Lua on 'player': test:1: boom"},
    {"FixedStepFunction", "player:FixedUpdate_Lua(function() error('boom') end)",
     "Lua error in FixedUpdate_Lua on 'player': test:1: boom"},
    {"Timer", "player:addSchedule(function() error('boom') end, 0.01, 1)",
     "Lua error in timer callback on 'player': test:1: boom"},
    {"StartListener", "local e = player:getStartExt() e.mStartListeners = e.mStartListeners + function() error('boom') end",
     "Lua error in mStartListeners listener on 'player': test:1: boom"},
    {"DestroyListener",
     "local e = player:getOnDestroyExt() e.mOnDestroyListeners = e.mOnDestroyListeners + function() error('boom') end "
     "SceneObject.Destroy(player)",
     "Lua error in mOnDestroyListeners listener on 'player': test:1: boom"},
    {"Routine", "AppFramework.LuaManager.Instanse:StartCoroutine(function() coroutine.yield() error('boom') end)",
     "Lua error in coroutine (function at test:1) on 'GameManager': test:1: boom"},
    {"WebCallback",
     "AppFramework.WebRequestManager.Instanse:Request(WebRequest.Get('file:///nonexistent/x'), function() error('boom') end)",
     "Lua error in web request callback for file:///nonexistent/x: test:1: boom"},
    {"FrameEventHandler", "FrameEvents.Update:Add(function() error('boom') end)",
     "Lua error in FrameEvents.Update handler: test:1: boom"},
};

class ErrorReport : public ForwarderFixture, public testing::WithParamInterface<Callback> {};

TEST_P(ErrorReport, NamesTheCallbackThenGivesMessageAndTraceback) {
    // The WebCallback row goes through this manager's Instanse, so the component is added before
    // the script runs.
    host.GameManager().AddComponent<AppFramework::WebRequestManager>();
    Object("player");
    host.RunLua(GetParam().script);
    // Three steps of 0.05 give 0.15 seconds, past the timer's 0.01 delay, and let the coroutine
    // resume after its yield. Frame functions may fail on several of these steps, which is why
    // only the first error is examined.
    host.Step(0.05f, 3);
    const auto errors = Errors();
    ASSERT_FALSE(errors.empty());
    const std::string& report = errors.front();
    // Without a line break this is npos: substr then yields the whole report for the comparison,
    // and the assertion below ends the test before lineEnd + 1 would wrap to 0.
    const auto lineEnd = report.find('\n');
    EXPECT_EQ(report.substr(0, lineEnd), GetParam().report) << report;
    ASSERT_NE(lineEnd, std::string::npos) << report;
    // 17 is the length of the header including its line break.
    EXPECT_EQ(report.compare(lineEnd + 1, 17, "stack traceback:\n"), 0) << report;
    // The search starts at lineEnd because the first line already contains 'test:1:'.
    EXPECT_NE(report.find("test:1:", lineEnd), std::string::npos) << "the traceback reaches the script\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ErrorReport, testing::ValuesIn(kCallbacks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace extendstest
