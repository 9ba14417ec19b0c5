// Curves, the curve holder, the state animator and clip events, as scripts see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Random.h"
#include "tests/components/motion/AnimationFixture.h"

namespace {

using Curves = motiontest::AnimationFixture;

// Builds curves from Lua key lists and compares their values with hand-worked Hermite results,
// then edits curves, reads and writes one through a component, and loads one from a scene. The
// second fixture writes a clip and a state graph as JSON assets, loads an object that uses the
// graph, and steps the host frame by frame to see which state the animator is in. Parameters are
// set from Lua between the steps, and a transition shows only after the next step. Console
// warnings are part of what is checked.
TEST_F(Curves, EvaluateAsHermiteHeldAtTheEnds) {
    struct Case {
        const char* name;
        const char* keys;  // Lua list of {time, value, inSlope, outSlope}
        float time;
        float value;
    };
    // Between two keys the value mixes both values and both slopes, with the slopes multiplied by
    // the interval. Halfway, an out-slope weighs 0.125, so slope 2 over 2 seconds gives 0.125 * 2
    // * 2 = 0.5, and an in-slope weighs -0.125, so slope 4 over 1 second gives -0.5. With flat
    // slopes a quarter of the way gives 3/16 - 2/64 = 0.15625. Outside the keys the end value
    // holds and slopes don't matter.
    const Case cases[] = {
        {"no keys", "{}", 0.5f, 0},
        {"one key is a constant", "{{1, 5, 3, 3}}", -2, 5},
        {"one key, after it", "{{1, 5, 3, 3}}", 4, 5},
        {"straight line", "{{0, 0, 1, 1}, {1, 1, 1, 1}}", 0.25f, 0.25f},
        {"flat slopes ease", "{{0, 0, 0, 0}, {1, 1, 0, 0}}", 0.25f, 0.15625f},
        {"out-slope scaled by the interval", "{{0, 0, 0, 2}, {2, 0, 0, 0}}", 1, 0.5f},
        {"in-slope of the next key", "{{0, 0, 0, 0}, {1, 0, 4, 0}}", 0.5f, -0.5f},
        {"between the second and third", "{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}", 1.5f, 0.5f},
        {"before the first key", "{{0.5, 2, 9, 9}, {1, 1, 0, 0}}", 0, 2},
        {"after the last key", "{{0, 0, 0, 0}, {1, 1, 9, 9}}", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float got = host.Eval<float>(std::string("(function() local list = {} for i, k in ipairs(") + c.keys +
                                           ") do list[i] = CurvePoint.New(k[1], k[2], k[3], k[4]) end "
                                           "return Curve.New(list):Evaluate(" + std::to_string(c.time) + ") end)()");
        EXPECT_NEAR(got, c.value, 1e-5);
    }
}

TEST_F(Curves, KeysAddMoveRemoveAndLinear) {
    host.RunLua(R"lua(
        c = Curve.Linear(0, 0, 2, 4)
        added = c:AddKey(CurvePoint.New(1, 5))
        clash = c:AddKey(CurvePoint.New(1, 9))
        moved = c:MoveKey(1, CurvePoint.New(3, 1))
        c:RemoveKey(0)
    )lua");
    EXPECT_EQ(Eval("added"), "1");
    EXPECT_EQ(Eval("clash"), "-1") << "one key per time";
    // The key at index 1 moves from time 1 to time 3, past the key at time 2, so it ends up last
    // and its new index is returned.
    EXPECT_EQ(Eval("moved"), "2") << "re-sorted after the move";
    EXPECT_EQ(Eval("c.length"), "2");
    // The keys table counts from 1, while AddKey, MoveKey and RemoveKey count from 0. Its first
    // entry is the old end key, with the slope 2 that Linear gave it for rising 4 in 2 seconds.
    EXPECT_EQ(Eval("c.keys[1].time .. ',' .. c.keys[1].value .. ',' .. c.keys[1].inSlope"), "2,4,2");
    EXPECT_EQ(Eval("Curve.Linear(0, 0, 2, 4):Evaluate(0.5)"), "1");
    ExpectError("c:RemoveKey(5)", "key index 5 is out of range (2 keys)");
}

TEST_F(Curves, TutorCurveIsReadChangedAndWrittenBack) {
    host.RunLua(R"lua(
        tutor = SceneObject.New("tutor"):AddComponent("AnimationCurveTutor")
        fresh = {tutor.curve:Evaluate(0.25), tutor.curve:Evaluate(0.75), tutor.curve.length}
        local c = tutor.curve
        c:AddKey(CurvePoint.New(2, 3, 0, 0))
        before = tutor.curve:Evaluate(1.5)
        tutor.curve = c
        after = tutor.curve:Evaluate(1.5)
    )lua");
    EXPECT_EQ(Eval("fresh[1] .. ',' .. fresh[2] .. ',' .. fresh[3]"), "0.25,0.75,2") << "a new one gives its input on [0, 1]";
    EXPECT_EQ(Eval("before"), "1") << "the curve read is a copy";
    // Between (1, 1) with slope 1 and (2, 3) with slope 0, halfway gives 0.5 * 1 + 0.125 * 1 + 0.5
    // * 3 = 2.125. The change counts only once the curve is assigned back.
    EXPECT_NEAR(host.Eval<float>("after"), 2.125f, 1e-5);
    ExpectError("local t = SceneObject.New('x'):AddComponent('AnimationCurveTutor') Object.DestroyImmediate(t) return t.curve",
                "attempt to index curve on a nil value");
    ExpectError("local t = SceneObject.New('x'):AddComponent('AnimationCurveTutor') Object.DestroyImmediate(t) t.curve = Curve.New()",
                "attempt to index curve on a nil value");
}

TEST_F(Curves, StoredInScenesAsAListOfKeys) {
    LoadObjects(R"({"name": "T", "components": [{"type": "AnimationCurveTutor", "fields": {"curve": [
                     {"time": 1, "value": 1}, {"time": 0, "value": 0}]}}]})");
    EXPECT_NEAR(host.Eval<float>("SceneObject.Find('T'):GetComponent('AnimationCurveTutor').curve:Evaluate(0.25)"), 0.15625f, 1e-5)
        << "keys come sorted, slopes left out are 0";
}

class Animators : public motiontest::AnimationFixture {
protected:
    Animators() {
        // The clip's length times the graph's exitTime of 1 decides how long Jump lasts: half a
        // second.
        WriteAsset("anim/jump.json", R"({"type": "AnimClip", "fields": {"length": 0.5}})");
        // Jump's behaviour has no fields and writes randomIndex by default. Run's behaviour names
        // a parameter that the graph doesn't have, to provoke a warning on entry.
        WriteAsset("anim/hero.json", R"({"type": "AnimGraph", "fields": {
            "parameters": [{"name": "go", "kind": "trigger"}, {"name": "randomIndex", "kind": "float"},
                           {"name": "run", "kind": "bool"}],
            "states": [{"name": "Idle"},
                       {"name": "Jump", "clip": {"asset": "anim/jump.json"}, "behaviours": [{"type": "RandomAnimBehaviour"}]},
                       {"name": "Run", "behaviours": [{"type": "RandomAnimBehaviour", "fields": {"randomName": "missing"}}]}],
            "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "go", "mode": "if"}]},
                            {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "mode": "if"}]},
                            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "ifNot"}]}]}})");
        // Both assets must be written before this, because loading the scene looks up the graph by
        // its path.
        LoadObjects(R"({"name": "Hero", "components": [{"type": "StateAnimator", "fields": {"graph": {"asset": "anim/hero.json"}}}]})");
        host.RunLua("anim = SceneObject.Find('Hero'):GetComponent('StateAnimator')");
        // A fixed seed makes the random values the same on every run, so the comparison of two
        // draws can't fail by chance.
        engine::Random::InitState(3);
    }
    std::string State() { return Eval("anim.stateName"); }
};

TEST_F(Animators, TriggerEntersAStateThatSetsRandomIndexOncePerEntry) {
    host.Step(0.1f);
    EXPECT_EQ(State(), "Idle") << "the first state is the default";
    EXPECT_EQ(Eval("anim:GetFloat('randomIndex')"), "0");

    std::vector<float> drawn;
    for (int entry = 0; entry < 2; ++entry) {
        host.RunLua("anim:SetTrigger('go')");
        host.Step(0.1f);
        ASSERT_EQ(State(), "Jump");
        EXPECT_EQ(Eval("anim:GetBool('go')"), "false") << "the transition used the trigger up";
        const float value = host.Eval<float>("anim:GetFloat('randomIndex')");
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        drawn.push_back(value);
        // -1 lies outside the range of the draw, so a second draw during the same stay in Jump
        // would be noticed.
        host.RunLua("anim:SetFloat('randomIndex', -1)");
        host.Step(0.2f);
        EXPECT_EQ(Eval("anim:GetFloat('randomIndex')"), "-1") << "set on entry only";
        // Together with the 0.2 before it this makes 0.5 seconds since entry, the clip's full
        // length.
        host.Step(0.3f);
        EXPECT_EQ(State(), "Idle") << "left at its exit time";
    }
    EXPECT_NE(drawn[0], drawn[1]);
    host.Step(0.1f, 3);
    EXPECT_EQ(State(), "Idle") << "a trigger fires one transition";
}

TEST_F(Animators, BoolConditionsGoAndComeBack) {
    host.Step(0.1f);
    host.RunLua("anim:SetBool('run', true)");
    host.Step(0.1f);
    EXPECT_EQ(State(), "Run");
    EXPECT_EQ(host.Console().Texts(engine::LogLevel::Warning).size(), 1u)
        << "a behaviour naming a missing parameter gets the animator's warning";
    // Run has no exit time, so it holds for as long as its parameter stays true.
    host.Step(0.1f, 2);
    EXPECT_EQ(State(), "Run");
    host.RunLua("anim:SetBool('run', false)");
    host.Step(0.1f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Animators, UnknownOrMismatchedParametersWarnAndChangeNothing) {
    host.Step(0.1f);
    // Clearing leaves only the warnings of the four calls below, one for each, in the order of the
    // calls.
    host.Console().Clear();
    host.RunLua("anim:SetFloat('nope', 1) anim:SetInt('run', 3) anim:SetTrigger('randomIndex') n = anim:GetFloat('nope')");
    const auto warnings = host.Console().Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], "StateAnimator on 'Hero': no parameter 'nope'");
    EXPECT_EQ(warnings[1], "StateAnimator on 'Hero': parameter 'run' is a bool, not an int");
    // Reading an unknown parameter warns too and gives 0, so the script goes on.
    EXPECT_EQ(Eval("n"), "0");
    EXPECT_EQ(Eval("anim:GetBool('run')"), "false");
    host.RunLua("anim:PlayState('Run')");
    // PlayState takes effect without a step and without the transition's condition: run is still
    // false here.
    EXPECT_EQ(State(), "Run");
    // Unlike an unknown parameter, an unknown state is an error that stops the script.
    ExpectError("anim:PlayState('Fly')", "StateAnimator on 'Hero' has no state 'Fly'");
}

}  // namespace
