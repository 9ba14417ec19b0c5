// The director members scripts use to bind tracks and set exposed references before playing.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/EngineComponents.h"
#include "tests/support/TestHost.h"
#include "tests/support/TimelineDirectors.h"

namespace {

// Tests read bindings through the Lua function `Bound()`, which lists the bound object's name for
// each track in timeline order, with "-" for an unbound one.
class TimelineDirectorMembers : public testing::Test {
protected:
    // Two of the three tracks share the name A, so one name can be seen to bind several tracks.
    // The director is added before the Lua chunk runs, because that chunk finds it by name and
    // keeps its tracks for `Bound()`.
    TimelineDirectorMembers() {
        engine::EngineComponents::Register();
        host.StartLua();
        testsupport::AddDirector(host.World(), R"([{"type": "LuaTrack", "name": "A"}, {"type": "LuaTrack", "name": "B"},
                                                   {"type": "LuaTrack", "name": "A"}])");
        host.RunLua(R"(
            director = SceneObject.Find('Director'):GetComponent('TimelineDirector')
            tracks = director.timeline.tracks
            w1, w2, w3 = SceneObject.New('w1'), SceneObject.New('w2'), SceneObject.New('w3')
            function Bound()
                local names = {}
                for i, track in ipairs(tracks) do
                    local bound = director:GetBinding(track)
                    names[i] = bound and bound.name or '-'
                end
                return table.concat(names, ' ')
            end
        )");
    }
    // On failure pcall returns false and the message, and `select(2, ...)` picks the message. On
    // success it returns only true, so select yields nothing and `or ''` turns that into an empty
    // string. The chunk must not return a value, or that would be taken for the error.
    std::string ErrorOf(const std::string& chunk) {
        return host.Eval<std::string>("select(2, pcall(function() " + chunk + " end)) or ''");
    }

    testsupport::TestHost host;
};

// Binding by dictionary touches just the tracks whose names are keys, and names match by case: 'a'
// doesn't reach the A tracks. B keeps the w2 it got from the earlier call.
TEST_F(TimelineDirectorMembers, BindObjectByDictionary) {
    host.RunLua(R"(
        director:bindObject('B', w2)
        d = DictionaryExt.CreateEngineObjectDictonary()
        d:AddExt('A', w1) d:AddExt('a', w2) d:AddExt('Z', w3)
        director:bindObject(d)
    )");
    EXPECT_EQ(host.Eval<std::string>("Bound()"), "w1 w2 w1") << "both A tracks; B left as it was; a and Z match nothing";
    // The fresh dictionary holds only B, so the A tracks keep w1. A key with nil differs from a
    // missing key: the first clears, the second leaves the track alone.
    host.RunLua("d = DictionaryExt.CreateEngineObjectDictonary() d:AddExt('B', nil) director:bindObject(d)");
    EXPECT_EQ(host.Eval<std::string>("Bound()"), "w1 - w1") << "a nil value clears";
}

// An unmatched name such as 'b' is ignored without an error. An explicit nil clears both A tracks
// at once.
TEST_F(TimelineDirectorMembers, BindObjectByName) {
    host.RunLua("director:bindObject('A', w3) director:bindObject('b', w1)");
    EXPECT_EQ(host.Eval<std::string>("Bound()"), "w3 - w3");
    host.RunLua("director:bindObject('A', nil)");
    EXPECT_EQ(host.Eval<std::string>("Bound()"), "- - -");
}

// `bindObject('A')` is rejected although `bindObject('A', nil)` is a valid way to clear, so the
// number of arguments matters and not just their values. The counts in the setRefValue messages
// include the director itself: one written argument is reported as 2.
TEST_F(TimelineDirectorMembers, BadCallsRaiseBindingErrors) {
    const std::pair<std::string, std::string> cases[] = {
        {"director:bindObject()", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:bindObject('A')", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:bindObject(nil)", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:bindObject(nil, w1)", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:bindObject({}, w1)", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:bindObject('A', 5)", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:bindObject('A', w1, w2)", "invalid arguments to method: TimelineDirector.bindObject"},
        {"director:setRefValue('x')", "no form of TimelineDirector.setRefValue takes 2 arguments"},
        {"director:setRefValue('x', w1, w2)", "no form of TimelineDirector.setRefValue takes 4 arguments"},
    };
    for (const auto& [chunk, message] : cases) {
        EXPECT_EQ(ErrorOf(chunk), message) << chunk;
    }
    // None of the rejected calls bound anything, not even the one whose first two arguments were
    // valid.
    EXPECT_EQ(host.Eval<std::string>("Bound()"), "- - -");
}

TEST_F(TimelineDirectorMembers, NoTimelineIsALuaError) {
    host.World().CreateObject("Empty")->AddComponent<engine::TimelineDirector>();
    host.RunLua("empty = SceneObject.Find('Empty'):GetComponent('TimelineDirector')");
    const std::string message = "TimelineDirector.bindObject: the director on 'Empty' has no timeline asset";
    EXPECT_EQ(ErrorOf("empty:bindObject('A', w1)"), message);
    // An empty dictionary raises the same error, so the timeline is checked before any entry is
    // looked at.
    EXPECT_EQ(ErrorOf("empty:bindObject(DictionaryExt.CreateEngineObjectDictonary())"), message);
}

// Exposed names are case-sensitive keys: 'hero' and 'Hero' hold separate objects, and clearing one
// leaves the other.
TEST_F(TimelineDirectorMembers, SetRefValueSetsAndClears) {
    host.RunLua("director:setRefValue('hero', w1) director:setRefValue('Hero', w2)");
    EXPECT_EQ(host.Eval<std::string>("director:GetExposedReference('hero').name"), "w1");
    EXPECT_EQ(host.Eval<std::string>("director:GetExposedReference('Hero').name"), "w2");
    host.RunLua("director:setRefValue('hero', nil)");
    EXPECT_TRUE(host.Eval<bool>("director:GetExposedReference('hero') == nil"));
    EXPECT_EQ(host.Eval<std::string>("director:GetExposedReference('Hero').name"), "w2");
}

}  // namespace
