// Clip events raised by a playing clip: once per pass in time order, to the scripts' animation
// event function and to other components' operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/components/motion/AnimationClip2DPlay.h"
#include "src/components/motion/UVAnimator.h"
#include "tests/components/motion/AnimationFixture.h"

namespace {

// The fixture writes one looping clip of a second and a Lua table that collects what listeners
// hear. A test loads an object with a ClipPlayer, hands it a listening function, steps the host by
// chosen times and compares what take() returns with the events those steps crossed.
class ClipEvents : public motiontest::AnimationFixture {
protected:
    ClipEvents() {
        // The curve is a straight line of slope 2, so the local x is twice the time within the
        // pass: 0.25 gives 0.5 and the end gives 2. The events are listed as 1, 0, 0.5 on purpose
        // of the order test: firing in list order would give "end zero half".
        WriteAsset("anim/loop.json", R"({"type": "AnimClip", "fields": {"length": 1, "loop": true,
            "curves": [{"component": "", "property": "localPosition.x",
                        "curve": [{"time": 0, "value": 0, "inSlope": 2, "outSlope": 2}, {"time": 1, "value": 2, "inSlope": 2, "outSlope": 2}]}],
            "events": [{"time": 1, "operation": "AnimationEvent", "parameter": "end"},
                       {"time": 0, "operation": "AnimationEvent", "parameter": "zero"},
                       {"time": 0.5, "operation": "AnimationEvent", "parameter": "half"}]}})");
        // take() swaps in a new table as it reads, so a check sees just the events since the
        // previous take() and an empty text means that nothing was heard.
        host.RunLua(R"lua(
            heard = {}
            function take() local out = table.concat(heard, " ") heard = {} return out end
        )lua");
    }
};

TEST_F(ClipEvents, FireOncePerPassInTimeOrder) {
    LoadObjects(R"({"name": "Hero", "components": [{"type": "ClipPlayer", "fields": {
                     "clips": [{"asset": "anim/loop.json"}], "playOnStart": "loop"}}]})");
    // The function is set after loading but before the first step, and the first step must still
    // deliver "zero"; starting through playOnStart may not use up that event earlier.
    host.RunLua("SceneObject.Find('Hero'):AnimationEvent_Lua(function(text) heard[#heard + 1] = text end)");
    struct Step {
        float seconds;
        const char* heard;
        float x;  // the curve's local x at the new time
    };
    // The fourth step runs from 1.25 to 2.5 on the total clock: "half" at 1.5, "end" and "zero"
    // together at 2, "half" at 2.5. The fifth stops exactly on 3, where x must read 2 and not wrap
    // to 0, so "zero" is left for the sixth.
    const Step steps[] = {
        {0.25f, "zero", 0.5f},              // time 0 counts on the first step
        {0.5f, "half", 1.5f},               // 0.75
        {0.5f, "end zero", 0.5f},           // across the loop point to 0.25
        {1.25f, "half end zero half", 1.0f},  // two passes touched: to 0.5 of the next
        {0.5f, "end", 2.0f},                // lands on the end
        {0.25f, "zero", 0.5f},              // the next pass starts with its time 0
    };
    for (const Step& step : steps) {
        host.Step(step.seconds);
        EXPECT_EQ(Eval("take()"), step.heard) << "after a step of " << step.seconds;
        EXPECT_NEAR(host.Eval<float>("SceneObject.Find('Hero').transform.localPosition.x"), step.x, 1e-5);
    }
    EXPECT_EQ(Eval("SceneObject.Find('Hero'):GetComponent('ClipPlayer').isPlaying"), "true");
    EXPECT_TRUE(Errors().empty());
}

// Setting a function replaces the one before it, so no text may arrive with the "first" prefix.
// The second function raises on "half" alone, which lets the "end" after it show that delivery
// goes on.
TEST_F(ClipEvents, OnlyTheLatestFunctionHearsAndErrorsDoNotStopTheNext) {
    LoadObjects(R"({"name": "Hero", "components": [{"type": "ClipPlayer", "fields": {"clips": [{"asset": "anim/loop.json"}]}}]})");
    host.RunLua(R"lua(
        local hero = SceneObject.Find('Hero')
        hero:AnimationEvent_Lua(function(text) heard[#heard + 1] = "first " .. text end)
        hero:AnimationEvent_Lua(function(text)
            if text == "half" then error("no half today") end
            heard[#heard + 1] = text
        end)
        hero:GetComponent('ClipPlayer'):Play('loop')
    )lua");
    // One step covers the whole pass, so the failing event sits between two good ones within the
    // same step.
    host.Step(1.0f);
    EXPECT_EQ(Eval("take()"), "zero end");
    // Reading the errors also empties them: the check for no errors at the end of the test depends
    // on this one having been taken out here.
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("animation event 'AnimationEvent' of clip 'loop' on 'Hero'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no half today"), std::string::npos) << errors[0];
    host.RunLua("SceneObject.Find('Hero'):AnimationEvent_Remove_Lua()");
    // The clock goes from 1 to 1.5, crossing "zero" and "half" with no function set. Neither a
    // text nor a "has no receiver" error may result.
    host.Step(0.5f);
    EXPECT_EQ(Eval("take()"), "");
    EXPECT_TRUE(Errors().empty()) << "an empty slot still receives";
}

TEST_F(ClipEvents, WholeNumbersReachPlayAndUnheardEventsLogALine) {
    // Without a "loop" field the clip plays once. Two of its events share the time 0.75, so both
    // must be handled in the same step.
    WriteAsset("anim/switch.json", R"({"type": "AnimClip", "fields": {"length": 1,
        "events": [{"time": 0.5, "operation": "Play", "parameter": 1}, {"time": 0.75, "operation": "Shout", "parameter": "hey"},
                   {"time": 0.75, "operation": "AnimationEvent"}]}})");
    WriteAsset("clips/b.json", R"({"type": "AnimationClip2D", "fields": {"frames": [)" + Sprite("f3") + "]}}");
    // ClipPlayer and AnimationClip2DPlay both have a Play, and the event's parameter is the number
    // 1. Index 0 is left null, so reaching index 1 shows that the parameter arrived as an index.
    LoadObjects(R"({"name": "Board", "components": [
        {"type": "SpriteRenderer", "id": "r"},
        {"type": "AnimationClip2DPlay", "fields": {"spriteRenderer": "r", "animations": [null, {"asset": "clips/b.json"}]}},
        {"type": "AnimationExt"},
        {"type": "ClipPlayer", "fields": {"clips": [{"asset": "anim/switch.json"}], "playOnStart": "switch"}}]})");
    // The brackets tell a call with an empty text, "[]", from no call at all, which take() would
    // give as "".
    host.RunLua("SceneObject.Find('Board'):AnimationEvent_Lua(function(text) heard[#heard + 1] = '[' .. text .. ']' end)");
    host.Step(0.6f);
    EXPECT_EQ(Component<components::AnimationClip2DPlay>("Board").GetNowPlayAnimation(), 1)
        << "the whole number reaches AnimationClip2DPlay.Play, not the player's Play of a name";
    EXPECT_TRUE(Errors().empty());
    // The clock goes from 0.6 to 1.2, past both events at 0.75 and past the clip's end at 1.
    host.Step(0.6f);
    EXPECT_EQ(Eval("take()"), "[]") << "an event without a parameter passes an empty text";
    EXPECT_EQ(Errors(), std::vector<std::string>{"The animation event 'Shout' of clip 'switch' on 'Board' has no receiver"});
    EXPECT_EQ(Eval("SceneObject.Find('Board'):GetComponent('ClipPlayer').isPlaying"), "false") << "a clip that does not loop ends";
}

TEST_F(ClipEvents, CurvesWriteFieldsAndChildrenAndSkipWhatIsMissing) {
    // The first two curves have targets and the last two do not: the object has no child "Leg" and
    // no Rotate component. A curve without "path" aims at the player's own object, and a single
    // key holds its value, here 10, at other times too.
    WriteAsset("anim/fields.json", R"({"type": "AnimClip", "fields": {"length": 2, "curves": [
        {"component": "UVAnimator", "property": "USpeed", "curve": [{"time": 0, "value": 0, "inSlope": 1, "outSlope": 1},
                                                                    {"time": 2, "value": 2, "inSlope": 1, "outSlope": 1}]},
        {"path": "Arm", "property": "localEulerAngles.z", "curve": [{"time": 0, "value": 10}]},
        {"path": "Leg", "property": "localScale.x", "curve": [{"time": 0, "value": 3}]},
        {"component": "Rotate", "property": "m_RotationSpeed", "curve": [{"time": 0, "value": 3}]}]}})");
    LoadObjects(R"({"name": "Hero", "components": [{"type": "UVAnimator"},
                     {"type": "ClipPlayer", "fields": {"clips": [{"asset": "anim/fields.json"}], "playOnStart": "fields"}}],
                    "children": [{"name": "Arm"}]})");
    host.Step(0.5f);
    EXPECT_NEAR(host.Eval<float>("SceneObject.Find('Hero/Arm').transform.localEulerAngles.z"), 10, 1e-4);
    const auto warnings = host.Console().Texts(engine::LogLevel::Warning);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(warnings.size(), 2u) << "one per missing target";
    // The two spaces after 'Leg' are right: the component name between path and property is empty
    // for this curve.
    EXPECT_EQ(warnings[0], "Clip 'fields' on 'Hero': curve of 'Leg'  localScale.x skipped: no object at that path");
    EXPECT_EQ(warnings[1], "Clip 'fields' on 'Hero': curve of '' Rotate m_RotationSpeed skipped: no such component there");
    // This brings the time to 1, where the line of slope 1 gives a USpeed of 1. The console keeps
    // its earlier warnings, so a count still at 2 means that this step added none.
    host.Step(0.5f);
    EXPECT_FLOAT_EQ(Component<components::UVAnimator>("Hero").USpeed, 1) << "a stored number field";
    EXPECT_EQ(host.Console().Texts(engine::LogLevel::Warning).size(), 2u) << "warned at the start only";
    ExpectError("SceneObject.Find('Hero'):GetComponent('ClipPlayer'):Play('fly')", "ClipPlayer on 'Hero' has no clip named 'fly'");
}

}  // namespace
