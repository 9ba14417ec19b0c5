// The transform's Bezier and move-to motion as scripts use it, stepped over exact frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/core/World.h"
#include "platform/engine/tween/TweenRunner.h"
#include "src/components/motion/TransformLuaExtensions.h"
#include "tests/components/motion/MotionFixture.h"

namespace {

// Starts tweens on transforms from Lua, steps the host by fixed frame times and compares the
// positions as formatted text. Frame times, durations and points are chosen so that the curves
// give short exact numbers. The first fixture covers the Bezier and move-to calls, the second the
// settings on a tween's handle, traced frame by frame, and the last tests cover placement copying
// and the number-by-number accessors. A tween moves only while the host steps, so whatever a
// script changes between two steps is seen at the next one.
constexpr float kFrame = 0.25f;

class BezierMotion : public motiontest::MotionFixture {
protected:
    BezierMotion() {
        // Short names for the zero point, path kind and facing keep the calls in the tables
        // readable. The waypoints function joins a path tween's sampled points into one string for
        // comparison.
        host.RunLua(R"lua(
            mover = SceneObject.New("mover").transform
            O, Lin, Ign = V(0, 0, 0), PathKind.Linear, PathFacing.Ignore
            function waypoints(t)
                local out = {}
                for _, p in ipairs(t.waypoints) do out[#out + 1] = fmt(p) end
                return table.concat(out, " ")
            end
        )lua");
    }
};

TEST_F(BezierMotion, DoBezierSamplesTheCurveIntoWaypoints) {
    struct Case {
        const char* call;
        const char* waypoints;
    };
    // The curve at 1/4, 2/4, 3/4 and 4/4. At 1/4 the second control weighs 0.140625 and the end
    // 0.015625, so x = 4 * 0.15625 = 0.625, and both controls together weigh 0.5625, so y = 4 *
    // 0.5625 = 2.25. The start itself is not a waypoint.
    const char* cubic4 = "(0.625,2.25,0) (2,3,0) (3.375,2.25,0) (4,0,0)";
    // The points come as start, end, then one or two controls, followed by the segment count and
    // the duration. One segment leaves just the end point, and zero segments leave no waypoint at
    // all.
    const Case cases[] = {
        {"mover:DoBezier(O, V(4, 0, 0), V(0, 4, 0), V(4, 4, 0), 4, 1, Lin, Ign, 0)", cubic4},
        {"mover:DoLocalBezier(O, V(4, 0, 0), V(0, 4, 0), V(4, 4, 0), 4, 1, Lin, Ign, 0)", cubic4},
        {"mover:DoBezier(O, V(2, 0, 0), V(1, 2, 0), 2, 1, Lin, Ign, 0)", "(1,1,0) (2,0,0)"},
        {"mover:DoLocalBezier(O, V(2, 0, 0), V(1, 2, 0), 2, 1, Lin, Ign, 0)", "(1,1,0) (2,0,0)"},
        {"mover:DoBezier(O, V(2, 0, 0), V(1, 2, 0), 1, 1, Lin, Ign, 0)", "(2,0,0)"},
        {"mover:DoBezier(O, V(4, 0, 0), V(0, 4, 0), V(4, 4, 0), 1, 1, Lin, Ign, 7)", "(4,0,0)"},
        {"mover:DoBezier(O, V(2, 0, 0), V(1, 2, 0), 0, 1, Lin, Ign, 0)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Eval(std::string("waypoints(") + c.call + ")"), c.waypoints);
    }
    ExpectError("mover:DoBezier(O, V(2, 0, 0), V(1, 2, 0), -1, 1, Lin, Ign, 0)", "segment count must not be negative, got -1");
    // The spare last number picks the form: without it no form fits.
    ExpectError("mover:DoBezier(O, V(2, 0, 0), V(1, 2, 0), 2, 1, Lin, Ign)", "invalid arguments to method: Transform.DoBezier");
    // A progress tween is no path: it has no waypoints.
    EXPECT_EQ(Eval("mover:DoBezierBy(V(1, 0, 0), V(1, 1, 0), 1).waypoints"), "nil");
}

// The path leaves from where the transform is when it begins (after the delay); `start` only
// shapes the curve. No waypoints: it completes at its first step without moving.
TEST_F(BezierMotion, PathTweenLeavesFromWhereTheTransformIs) {
    host.RunLua(R"lua(
        mover.position = V(10, 0, 0)
        mover:DoBezier(V(50, 50, 50), V(2, 0, 0), V(1, 2, 0), 1, 1, Lin, Ign, 0):SetEase(Ease.Linear):SetDelay(0.5)
    )lua");
    host.Step(kFrame);
    host.RunLua("mover.position = V(6, 0, 0)");
    // One second has now passed: 0.5 of delay and half of the tween. It began at x = 6, where the
    // script had moved the transform during the delay, so halfway to 2 is 4. Had it kept the
    // position from the call, it would be at 6.
    host.Step(kFrame, 3);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(4,0,0)");
    host.Step(kFrame, 2);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(2,0,0)");

    host.RunLua("empty = mover:DoBezier(O, V(9, 9, 9), V(1, 2, 0), 0, 1, Lin, Ign, 0):OnComplete(count)");
    host.Step(kFrame);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(2,0,0)");
    EXPECT_EQ(Eval("done"), "1");
    EXPECT_EQ(Eval("empty.isActive"), "false");
}

// Progress 0.5 and 1 on the one-control curve; every update writes begin + offset again, so a
// move from elsewhere meanwhile does not last.
TEST_F(BezierMotion, DoBezierByPlacesTheBeginPlusTheCurvesOffset) {
    host.RunLua(R"lua(
        mover.position = V(10, 0, 0)
        mover:DoBezierBy(V(2, 0, 0), V(1, 2, 0), 1):SetEase(Ease.Linear)
    )lua");
    host.Step(0.5f);
    // Halfway the offset is half the control plus a quarter of the end: (1, 2) * 0.5 + (2, 0) *
    // 0.25 = (1, 1), added to the begin at x = 10.
    EXPECT_EQ(Eval("fmt(mover.position)"), "(11,1,0)");
    host.RunLua("mover.position = V(-5, -5, -5)");
    host.Step(0.5f);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(12,0,0)");
}

TEST_F(BezierMotion, DoBezierToWithAllPointsHereStaysStill) {
    for (const char* call : {"mover:DoBezierTo(here, here, 1)", "mover:DoBezierTo(here, here, here, 1)",
                             "mover:DoLocalBezierTo(here, here, 1)", "mover:DoLocalBezierTo(here, here, here, 1)"}) {
        SCOPED_TRACE(call);
        // Position and points are set anew for each call, so one form can't pass on what the
        // previous one left behind.
        host.RunLua(std::string("mover.position = V(3, 4, 5) here = V(3, 4, 5) ") + call + ":SetEase(Ease.Linear)");
        // Four frames cover the tween's second, and the fifth shows that nothing moves after its
        // end either.
        for (int frame = 0; frame < 5; ++frame) {
            host.Step(kFrame);
            EXPECT_EQ(Eval("fmt(mover.position)"), "(3,4,5)");
        }
    }
}

// The To forms run from where the transform stands through the absolute points.
TEST_F(BezierMotion, DoBezierToReachesTheAbsoluteEnd) {
    host.RunLua(R"lua(
        mover.position = V(10, 0, 0)
        mover:DoBezierTo(V(12, 0, 0), V(11, 2, 0), 1):SetEase(Ease.Linear)
    )lua");
    host.Step(0.5f);
    // The same curve as in the By test, given in absolute points: 10 * 0.25 + 11 * 0.5 + 12 * 0.25
    // = 11, and y = 2 * 0.5 = 1.
    EXPECT_EQ(Eval("fmt(mover.position)"), "(11,1,0)");
    host.Step(0.5f);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(12,0,0)");
}

TEST_F(BezierMotion, DoLocalBezierByMovesInTheParentsSpace) {
    host.RunLua(R"lua(
        parent = SceneObject.New("parent").transform
        parent.position = V(100, 0, 0)
        mover:SetParent(parent, false)
        mover.localPosition = V(1, 0, 0)
        mover:DoLocalBezierBy(V(2, 0, 0), V(1, 2, 0), 1):SetEase(Ease.Linear)
    )lua");
    host.Step(0.5f);
    EXPECT_EQ(Eval("fmt(mover.localPosition)"), "(2,1,0)");
    // The parent moves in the middle of the tween. Only the local position is written, so the
    // local path goes on undisturbed to (3,0,0) while the world position takes on the parent's new
    // place.
    host.RunLua("parent.position = V(0, 50, 0)");
    host.Step(0.5f);
    EXPECT_EQ(Eval("fmt(mover.localPosition)"), "(3,0,0)");
    EXPECT_EQ(Eval("fmt(mover.position)"), "(3,50,0)");
}

// Only the end point follows endTran: the curve bends toward its latest position and arrives on
// it; afterwards nothing follows.
TEST_F(BezierMotion, DoBezierToTransformEndsOnTheLastPositionOfEndTran) {
    for (const char* call : {"mover:DoBezierToTransform(goal.transform, V(5, 5, 0), 1)",
                             "mover:DoBezierToTransform(goal.transform, V(5, 5, 0), V(8, 5, 0), 1)"}) {
        SCOPED_TRACE(call);
        host.RunLua(std::string(R"lua(
            mover.position = O
            goal = SceneObject.New("goal")
            goal.transform.position = V(10, 0, 0)
            )lua") + call + ":SetEase(Ease.Linear)");
        host.Step(kFrame, 2);
        host.RunLua("goal.transform.position = V(20, 0, 0)");
        host.Step(kFrame);
        // Moved again just before the last step, so the mover can only arrive here if the end
        // point is read afresh at that step.
        host.RunLua("goal.transform.position = V(20, 6, 0)");
        host.Step(kFrame);
        EXPECT_EQ(Eval("fmt(mover.position)"), "(20,6,0)");
        // The tween has completed by now, so this move must leave the mover where it is.
        host.RunLua("goal.transform.position = V(30, 0, 0)");
        host.Step(kFrame);
        EXPECT_EQ(Eval("fmt(mover.position)"), "(20,6,0)");
        host.RunLua("Object.DestroyImmediate(goal)");
    }
}

// endTran destroyed halfway: the mover stays where the last update left it and the tween
// completes once; absent from the start, nothing moves at all.
TEST_F(BezierMotion, EndTranGoneCompletesOnceAndMovesNothing) {
    struct Case {
        const char* call;
        // False for the rows that pass nil, where there is nothing to destroy and the mover must
        // stay at its first position.
        bool destroyHalfway;
    };
    const Case cases[] = {
        {"mover:DoBezierToTransform(goal.transform, V(5, 5, 0), 1)", true},
        {"mover:DoBezierToTransform(goal.transform, V(5, 5, 0), V(8, 5, 0), 1)", true},
        {"mover:DoMoveToTransform(goal.transform, 1)", true},
        {"mover:DoBezierToTransform(nil, V(5, 5, 0), 1)", false},
        {"mover:DoBezierToTransform(nil, V(5, 5, 0), V(8, 5, 0), 1)", false},
        {"mover:DoMoveToTransform(nil, 1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The completion count starts from zero for each row, since the callback adds to the same
        // global.
        host.RunLua(std::string(R"lua(
            done = 0
            mover.position = V(1, 1, 1)
            goal = SceneObject.New("goal")
            goal.transform.position = V(10, 0, 0)
            tween = )lua") + c.call + ":SetEase(Ease.Linear):OnComplete(count)");
        if (c.destroyHalfway) {
            host.Step(0.5f);
            host.RunLua("halfway = fmt(mover.position) Object.DestroyImmediate(goal)");
        } else {
            host.RunLua("halfway = fmt(mover.position)");
        }
        // Four more frames are as long as the whole tween, so a second completion or a late move
        // would have time to show.
        host.Step(kFrame, 4);
        EXPECT_EQ(Eval("fmt(mover.position)"), Eval("halfway"));
        EXPECT_EQ(Eval("done"), "1");
        EXPECT_EQ(Eval("tween.isActive"), "false");
        // The rows that pass nil still created a goal, which is removed here. In the other rows it
        // is already gone.
        host.RunLua("if not Object.IsNull(goal) then Object.DestroyImmediate(goal) end");
    }
}

TEST_F(BezierMotion, DoMoveToTransformIsNotClamped) {
    host.RunLua(R"lua(
        goal = SceneObject.New("goal")
        goal.transform.position = V(10, 2, 0)
        mover.position = V(0, 2, 0)
        mover:DoMoveToTransform(goal.transform, 1):SetEase(function(t) return t * 1.2 end)
    )lua");
    host.Step(0.5f);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(6,2,0)");
    host.Step(0.5f);
    EXPECT_EQ(Eval("fmt(mover.position)"), "(12,2,0)");
}

// A missing transform fails before anything is made: from Lua the binding layer refuses a nil or
// destroyed transform the member is called on; a C++ caller gets the member's own error.
TEST_F(BezierMotion, MissingTransformsAreErrors) {
    using components::TransformLuaExtensions;
    ExpectError("Transform.DoBezierBy(nil, V(1, 0, 0), V(1, 1, 0), 1)", "attempt to index DoBezierBy on a nil value");
    struct Case {
        std::function<void()> call;
        const char* error;
    };
    // A real reference lets the last case get past the first check and reach the one for the
    // transform it was called on.
    engine::Transform& ref = host.World().CreateObject("ref")->GetTransform();
    const Case cases[] = {
        {[] { TransformLuaExtensions::DoBezierBy(nullptr, {}, {}, 1); }, "DoBezierBy: the moving transform is missing"},
        {[] { TransformLuaExtensions::DoLocalBezierTo(nullptr, {}, {}, {}, 1); },
         "DoLocalBezierTo: the moving transform is missing"},
        {[] { TransformLuaExtensions::DoMoveToTransform(nullptr, nullptr, 1); },
         "DoMoveToTransform: the moving transform is missing"},
        // The reference first, then the transform it was called on.
        {[] { TransformLuaExtensions::keepTheSameTransform(nullptr, nullptr); },
         "keepTheSameTransform: the reference transform is missing"},
        {[&] { TransformLuaExtensions::keepTheSameTransform(nullptr, &ref); },
         "keepTheSameTransform: the called-on transform is missing"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only if the call returned without throwing, which would otherwise go
            // unnoticed.
            ADD_FAILURE() << "no error, expected " << c.error;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    // The errors must come before a tween is registered, or a tween without a transform would be
    // left in the runner.
    EXPECT_EQ(engine::TweenRunner::Of(host.World()).ActiveCount(), 0u);
}

}  // namespace

namespace {

// The tween handle's settings, on a progress tween whose x is 4 x progress (begin 0).
class TweenSettings : public motiontest::MotionFixture {
protected:
    TweenSettings() {
        // The control lies midway to the end, so x = 4t(1 - t) + 4t * t = 4t, a straight run of
        // one unit per quarter second. The LateUpdate listener notes mover's x once a frame and
        // checks for null first, because one test destroys mover while frames still run.
        host.RunLua(R"lua(
            mover = SceneObject.New("mover").transform
            other = SceneObject.New("other").transform
            function along(t) return t:DoBezierBy(V(4, 0, 0), V(2, 0, 0), 1):SetEase(Ease.Linear) end
            function xs(t) return string.format("%g", t.position.x) end
            lateSeen = {}
            FrameEvents.LateUpdate:Add(function()
                if not Object.IsNull(mover) then lateSeen[#lateSeen + 1] = xs(mover) end
            end)
        )lua");
    }

    // mover's x after each of `frames` frames of a quarter second, space-separated.
    std::string Trace(int frames) {
        std::string trace;
        for (int i = 0; i < frames; ++i) {
            host.Step(0.25f);
            trace += (i ? " " : "") + Eval("xs(mover)");
        }
        return trace;
    }
};

TEST_F(TweenSettings, ChangeHowTheTweenRuns) {
    struct Case {
        const char* setup;
        const char* trace;  // x after each quarter-second frame
    };
    // When a loop ends on a frame and another follows, the trace shows the next loop's beginning:
    // Restart reads 0 in the fourth frame and 4 only after the last loop. Incremental starts each
    // loop where the previous one ended, so it climbs to 8. InQuad squares the progress, giving 4
    // * 0.0625 = 0.25 in the first frame.
    const Case cases[] = {
        {"along(mover)", "1 2 3 4 4 4"},
        {"along(mover):SetDelay(0.5)", "0 0 1 2 3 4"},
        {"along(mover):SetLoops(2, LoopKind.BackAndForth)", "1 2 3 4 3 2 1 0 0"},
        {"along(mover):SetLoops(2, LoopKind.Restart)", "1 2 3 0 1 2 3 4 4"},
        {"along(mover):SetLoops(2, LoopKind.Incremental)", "1 2 3 4 5 6 7 8 8"},
        {"along(mover):SetLoops(-1)", "1 2 3 0 1 2 3 0 1"},
        // 2 units a second along a 4-unit path.
        {"mover:DoBezier(O, V(4, 0, 0), V(2, 0, 0), 1, 2, PathKind.Linear, PathFacing.Ignore, 0)"
         ":SetEase(Ease.Linear):SetSpeedBased()",
         "0.5 1 1.5 2 2.5 3 3.5 4 4"},
        {"Time.timeScale = 0 along(mover)", "0 0 0 0"},
        {"Time.timeScale = 0 along(mover):SetStep(TweenStep.Frame, true)", "1 2 3 4"},
        {"Time.timeScale = 0.5 along(mover)", "0.5 1 1.5 2"},
        {"paused = along(mover):Pause()", "0 0 0 0"},
        {"along(mover):SetEase(Ease.InQuad)", "0.25 1 2.25 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        // The mover goes back to the origin for each row, because a By tween adds its offset to
        // wherever the mover stands when it begins.
        host.RunLua(std::string("O = V(0, 0, 0) mover.position = O ") + c.setup);
        const std::string expected = c.trace;
        // The expected text sets how many frames to run: five spaces in "1 2 3 4 4 4" mean six
        // frames.
        EXPECT_EQ(Trace(static_cast<int>(std::count(expected.begin(), expected.end(), ' ')) + 1), expected);
        // The endless and the paused rows never finish by themselves, and a changed time scale
        // would distort the following rows, so both are undone here.
        host.RunLua("Time.timeScale = 1 Tween.KillTarget(mover)");
    }
}

TEST_F(TweenSettings, PauseAndResumeHoldTheTime) {
    host.RunLua("t = along(mover)");
    EXPECT_EQ(Trace(1), "1");
    // Pause returns the same handle, so calls can be chained and the result kept, as one row of
    // the table above does.
    host.RunLua("assert(t:Pause() == t)");
    EXPECT_EQ(Trace(2), "1 1");
    EXPECT_EQ(Eval("t.isPlaying"), "false");
    host.RunLua("t:Resume()");
    // The tween picks up at 1, where it was paused. The two paused frames aren't made up for.
    EXPECT_EQ(Trace(3), "2 3 4");
    EXPECT_EQ(Eval("t.isActive"), "false");
}

// A late-frame tween steps after LateUpdate, a frame tween before it.
TEST_F(TweenSettings, LateFrameStepRunsAfterLateUpdate) {
    host.RunLua("along(mover) along(other):SetStep(TweenStep.LateFrame)");
    // This listener reads other's x before the late tween of the same frame has moved it, so it
    // sees 0 and then 1, one frame behind the final value of 2. Mover's own tween has already
    // stepped by then and reads 1 and 2.
    host.RunLua(R"lua(FrameEvents.LateUpdate:Add(function() lateOther = (lateOther or "") .. xs(other) .. " " end))lua");
    Trace(2);
    EXPECT_EQ(Eval("table.concat(lateSeen, ' ')"), "1 2");
    EXPECT_EQ(Eval("lateOther"), "0 1 ");
    EXPECT_EQ(Eval("xs(other)"), "2");
}

TEST_F(TweenSettings, FixedStepTweensAdvanceByTheFixedStep) {
    // A frame of 0.25 holds two fixed steps of 0.125. Each moves x by 0.5, so every frame still
    // adds 1.
    host.RunLua("Time.fixedDeltaTime = 0.125 along(mover):SetStep(TweenStep.FixedStep)");
    EXPECT_EQ(Trace(2), "1 2");
}

TEST_F(TweenSettings, KillTargetEndsOnlyThatTargetsTweens) {
    host.RunLua(R"lua(
        a = along(mover):OnComplete(count)
        b = mover:DoBezierBy(V(0, 8, 0), V(0, 4, 0), 1):SetEase(Ease.Linear):OnComplete(count)
        c = along(other):OnComplete(count)
    )lua");
    Trace(1);
    // The return value counts the tweens ended, here a and b. Killed without the second argument,
    // they stay where they are and don't call back.
    EXPECT_EQ(Eval("Tween.KillTarget(mover)"), "2");
    host.RunLua("before = fmt(mover.position)");
    host.Step(0.25f);
    EXPECT_EQ(Eval("fmt(mover.position)"), Eval("before"));
    EXPECT_EQ(Eval("done"), "0");
    EXPECT_EQ(Eval("xs(other)"), "2");
    // With completion: the end value and the callback, once.
    EXPECT_EQ(Eval("Tween.KillTarget(other, true)"), "1");
    // Other jumps from 2 straight to its end value, and its callback runs during the call without
    // another step.
    EXPECT_EQ(Eval("xs(other) .. ' ' .. done"), "4 1");
    EXPECT_EQ(Eval("Tween.KillTarget(other, true)"), "0");
    EXPECT_EQ(Eval("done"), "1");
    // A tween whose target is another object still runs.
    host.RunLua("d = along(mover):SetTarget(other) Tween.KillTarget(mover)");
    EXPECT_EQ(Trace(1), "1");
}

// The moving transform destroyed: its tween ends at its next step, without completion.
TEST_F(TweenSettings, DestroyedMoverEndsItsTween) {
    host.RunLua("t = along(mover):OnComplete(count)");
    Trace(1);
    host.RunLua("Object.DestroyImmediate(mover.sceneObject)");
    host.Step(0.25f);
    EXPECT_EQ(Eval("t.isActive"), "false");
    EXPECT_EQ(Eval("done"), "0");
    const auto errors = Errors();
    // The message part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TweenSettings, BadSettingsAreLuaErrors) {
    host.RunLua("t = along(mover) O = V(0, 0, 0)");
    // None of these numbers belongs to a value of its enumeration, and the call must say so
    // instead of storing it.
    for (const char* call : {"t:SetEase(99)", "t:SetLoops(2, 7)", "t:SetStep(-1)"}) {
        SCOPED_TRACE(call);
        ExpectError(call, "is numbered");
    }
    ExpectError("mover:DoBezier(O, O, O, 1, 1, 9, PathFacing.Ignore, 0)", "no path kind is numbered 9");
}

// A failing ease function is reported and ends its tween; the others go on.
TEST_F(TweenSettings, FailingEaseIsReportedAndEndsTheTween) {
    host.RunLua(R"lua(
        bad = along(mover):SetEase(function(t) error("no curve") end):OnComplete(count)
        good = along(other)
    )lua");
    host.Step(0.25f);
    const auto errors = Errors();
    // The failing function is reported once, not on every frame, since the tween ends with the
    // first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Lua error in tween of 'mover': "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no curve"), std::string::npos) << errors[0];
    EXPECT_EQ(Eval("bad.isActive"), "false");
    EXPECT_EQ(Eval("done"), "0");
    // The second tween moved in the very frame in which the first one failed.
    EXPECT_EQ(Eval("xs(other)"), "1");
}

}  // namespace

namespace {

using TransformMembers = motiontest::MotionFixture;

// Self ends exactly where the reference is, under the requested parent or at the root.
TEST_F(TransformMembers, KeepTheSameTransformCopiesTheWorldPlacement) {
    // The reference sits under a turned and scaled parent and has a turn and scale of its own, so
    // copying its local values would give a different world placement. The placement function puts
    // world position, rotation and scale into one string for comparison.
    host.RunLua(R"lua(
        local q = SceneObject.New("q").transform
        q.position, q.eulerAngles, q.localScale = V(1, 2, 3), V(0, 30, 0), V(2, 2, 2)
        ref = SceneObject.New("ref").transform
        ref:SetParent(q, false)
        ref.localPosition, ref.localEulerAngles, ref.localScale = V(1, 0, 0), V(10, 0, 20), V(1, 3, 1)
        p = SceneObject.New("p").transform
        p.position, p.eulerAngles = V(-4, 0, 7), V(0, 0, 45)
        function placement(t)
            local r = t.rotation
            return fmt(t.position) .. fmt(V(r.x, r.y, r.z)) .. string.format("%.3f", r.w) .. fmt(t.lossyScale)
        end
    )lua");
    for (const char* call : {"a:keepTheSameTransform(ref)", "a:keepTheSameTransform(ref, p)"}) {
        SCOPED_TRACE(call);
        // Each new object starts under p, so the form without a parent argument has to detach it
        // to end at the root.
        host.RunLua(std::string("a = SceneObject.New('a').transform a:SetParent(p) ") + call);
        EXPECT_EQ(Eval("placement(a)"), Eval("placement(ref)"));
        // The expected parent is read from the call text: the form that passes p must end under p.
        EXPECT_EQ(Eval("a.parent and a.parent.sceneObject.name or 'root'"),
                  std::string(call).find(", p") == std::string::npos ? "root" : "p");
    }
    // A missing reference fails before anything changes.
    host.RunLua("before = placement(a) .. a.parent.sceneObject.name");
    // The object left from the last call stands under p, so a change of either its placement or
    // its parent would show below.
    ExpectError("a:keepTheSameTransform(nil, ref)", "reference transform is missing");
    EXPECT_EQ(Eval("placement(a) .. a.parent.sceneObject.name"), Eval("before"));
}

TEST_F(TransformMembers, AccessorsAndConversionsAreTheTransformsOwn) {
    // Failed checks collect their names instead of stopping, so the comparison below lists every
    // accessor that disagrees. Values are compared exactly, because each number form must give the
    // same result as the vector form. The parent is moved, turned and unevenly scaled, so world
    // and local values differ.
    host.RunLua(R"lua(
        local parent = SceneObject.New("parent").transform
        parent.position, parent.eulerAngles, parent.localScale = V(3, -1, 2), V(15, 40, -25), V(1, 2, 0.5)
        t = SceneObject.New("t").transform
        t:SetParent(parent, false)
        t.localPosition, t.localEulerAngles, t.localScale = V(1, 2, 3), V(5, 100, 200), V(2, 1, 1)
        local function same(a, b) return getmetatable(a) == Vector3 and a.x == b.x and a.y == b.y and a.z == b.z end
        mismatches = {}
        local function check(name, ok) if not ok then mismatches[#mismatches + 1] = name end end
        local p, lp, e, le = t.position, t.localPosition, t.eulerAngles, t.localEulerAngles
        check("getPosition", t:getPositionX() == p.x and t:getPositionY() == p.y and t:getPositionZ() == p.z)
        check("getLocalPosition", t:getLocalPositionX() == lp.x and t:getLocalPositionY() == lp.y and t:getLocalPositionZ() == lp.z)
        check("getRotationEulerAngles",
              t:getRotationEulerAnglesX() == e.x and t:getRotationEulerAnglesY() == e.y and t:getRotationEulerAnglesZ() == e.z)
        check("getLocalRotationEulerAngles", t:getLocalRotationEulerAnglesX() == le.x
              and t:getLocalRotationEulerAnglesY() == le.y and t:getLocalRotationEulerAnglesZ() == le.z)
        for _, name in ipairs({"TransformPoint", "TransformVector", "TransformDirection",
                               "InverseTransformPoint", "InverseTransformVector", "InverseTransformDirection"}) do
            check(name, same(t[name .. "Lua"](t, 4, -5, 6), t[name](t, V(4, -5, 6))))
        end
    )lua");
    EXPECT_EQ(Eval("table.concat(mismatches, ' ')"), "");
    // The position is set to something else before each read that counts, so a setter that did
    // nothing would leave the wrong value behind.
    host.RunLua(R"lua(
        t:setPosition(7, 8, 9) t:setLocalPosition(1, 1, 1) t:setLocalPosition(7, 8, 9)
        localNow = fmt(t.localPosition)
        t:setPosition(7, 8, 9)
        worldNow = fmt(t.position)
        t:setRotationEulerAngles(0, 0, -90)
        zWorld = t:getRotationEulerAnglesZ()
        t:setLocalRotationEulerAngles(-30, 0, 0)
        xLocal = t:getLocalRotationEulerAnglesX()
    )lua");
    EXPECT_EQ(Eval("localNow"), "(7,8,9)");
    EXPECT_EQ(Eval("worldNow"), "(7,8,9)");
    // Negative angles read back as their positive equivalents, -90 as 270 and -30 as 330. They are
    // compared with a small tolerance because they don't come back exact.
    EXPECT_NEAR(host.Eval<double>("zWorld"), 270.0, 1e-3);
    EXPECT_NEAR(host.Eval<double>("xLocal"), 330.0, 1e-3);
}

}  // namespace
