// Path geometry (even progress along the length, how each kind joins its points) and path
// tweens of a transform.
#include "platform/engine/tween/TweenPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/tween/TweenRunner.h"

namespace {

using engine::PathFacing;
using engine::PathKind;
using engine::TweenPath;
using engine::Vector3;

// Measures paths on their own first, then lets tweens move transforms along them. A path is built
// from a kind, its points and a sample count, and is asked for places by the fraction of its
// length. The tween tests install a runner in a world, start a path from where the mover stands,
// and step the world to fixed times. Results are compared by component within a tolerance, since
// curves are measured by samples and positions are floats.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPath, PlacesByTheFractionOfItsLength) {
    struct Case {
        const char* name;
        PathKind kind;
        std::vector<Vector3> points;
        float fraction;
        Vector3 at;
        float tolerance;
    };
    // The legs are 1 and 3 long, 4 in all: a quarter ends exactly on the corner, and half is one
    // unit up the second leg.
    const std::vector<Vector3> corner{{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
    // Cubic groups are (control1, control2, end); symmetric curves have their middle halfway.
    const std::vector<Vector3> arch{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
    // The first three points after the start form one cubic group; the single point left over is
    // joined by a straight line.
    const std::vector<Vector3> archThenLine{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {8, 0, 0}};
    // As a quadratic curve its middle is (0 + 2 * 2 + 0) / 4 = 1 high, for the middle point just
    // pulls on it. Catmull-Rom goes through that point, so its middle is 2 high.
    const std::vector<Vector3> hump{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    // The ends and the straight paths are held to a tight tolerance, the middles of curves to a
    // looser one. The arch's middle is (3 * 4 + 4) / 8 = 2 across and (3 * 4 + 3 * 4) / 8 = 3 up.
    const Case cases[] = {
        {"linear, first quarter", PathKind::Linear, corner, 0.25f, {1, 0, 0}, 1e-6f},
        {"linear, half", PathKind::Linear, corner, 0.5f, {1, 1, 0}, 1e-6f},
        {"linear, held below 0", PathKind::Linear, corner, -0.5f, {0, 0, 0}, 1e-6f},
        {"linear, held above 1", PathKind::Linear, corner, 1.5f, {1, 3, 0}, 1e-6f},
        {"cubic group", PathKind::CubicBezier, arch, 0.5f, {2, 3, 0}, 1e-3f},
        {"cubic group, end", PathKind::CubicBezier, arch, 1, {4, 0, 0}, 1e-6f},
        {"last pair is quadratic", PathKind::CubicBezier, hump, 0.5f, {1, 1, 0}, 1e-3f},
        {"last single point is straight", PathKind::CubicBezier, archThenLine, 1, {8, 0, 0}, 1e-6f},
        {"catmull-rom ends on its last point", PathKind::CatmullRom, hump, 1, {2, 0, 0}, 1e-6f},
        {"catmull-rom, symmetric middle", PathKind::CatmullRom, hump, 0.5f, {1, 2, 0}, 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(TweenPath(c.kind, c.points, 10).PointAt(c.fraction), c.at, c.tolerance);
    }
    EXPECT_FLOAT_EQ(TweenPath(PathKind::Linear, corner, 10).Length(), 4);
    // One point gives no segment to travel.
    EXPECT_TRUE(TweenPath(PathKind::CatmullRom, {{1, 2, 3}}, 10).IsEmpty());
    // At 0.99 the place is on the closing straight line, which runs along x; the arch alone would
    // end heading down.
    ExpectNear(TweenPath(PathKind::CubicBezier, archThenLine, 10).DirectionAt(0.99f), {1, 0, 0});
}

// Catmull-Rom goes through every point; more samples measure a curve closer to its true length.
TEST(TweenPath, CatmullRomPassesThroughItsPoints) {
    const TweenPath path(PathKind::CatmullRom, {{0, 0, 0}, {2, 3, 0}, {5, -1, 0}, {6, 4, 1}}, 10);
    for (Vector3 point : {Vector3{2, 3, 0}, Vector3{5, -1, 0}}) {
        float nearest = 1e9f;
        // Fractions go by length, so the one for an inner point is not known beforehand; the path
        // is searched in 2001 places instead. The chords add up to about 13.8, so the probes lie
        // near 0.007 apart, well within the limit of 0.02.
        for (int i = 0; i <= 2000; ++i) nearest = std::min(nearest, engine::Distance(path.PointAt(i / 2000.0f), point));
        EXPECT_LT(nearest, 0.02f);
    }
    const std::vector<Vector3> arch{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
    const float coarse = TweenPath(PathKind::CubicBezier, arch, 2).Length();
    const float fine = TweenPath(PathKind::CubicBezier, arch, 10).Length();
    const float finest = TweenPath(PathKind::CubicBezier, arch, 1000).Length();
    // Straight pieces between samples cut the bends short, so fewer samples give a smaller length.
    EXPECT_LT(coarse, fine);
    EXPECT_NEAR(fine, finest, 0.05f);
}

// Facing along the path, a straight run up the y axis.
TEST(PathTween, FacesAlongThePath) {
    struct Case {
        PathFacing facing;
        // The axis expected to point along the path; lambdas without captures convert to this
        // plain function pointer.
        Vector3 (*axis)(const engine::Transform&);
    };
    const Case cases[] = {
        {PathFacing::Full3D, [](const engine::Transform& t) { return t.GetForward(); }},
        {PathFacing::TopDown2D, [](const engine::Transform& t) { return t.GetUp(); }},
        {PathFacing::SideScroller2D, [](const engine::Transform& t) { return t.GetRight(); }},
        {PathFacing::Ignore, [](const engine::Transform& t) { return t.GetRight(); }},
    };
    engine::World world;
    engine::TweenRunner::Install(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.facing));
        engine::Transform& mover = world.CreateObject("mover")->GetTransform();
        engine::PathTween::Settings settings;
        settings.facing = c.facing;
        // The list holds just the destination: the path starts at the mover's own position, here
        // the origin, so 0.75 of the way to 4 is 3.
        engine::TweenRunner::Of(world).Path(mover, {{0, 4, 0}}, 1, settings);
        world.Step(0.5f);
        ExpectNear(mover.GetPosition(), {0, 3, 0});  // the default ease: 0.75 at half time
        // With Ignore the right axis keeps its unrotated direction although the path runs up.
        ExpectNear(c.axis(mover), c.facing == PathFacing::Ignore ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    }
}

// Local paths move the local position; Incremental loops move on by the path's own change.
TEST(PathTween, LocalAndIncremental) {
    engine::World world;
    engine::TweenRunner::Install(world);
    engine::Transform& parent = world.CreateObject("parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    engine::Transform& mover = world.CreateObject("mover", &parent)->GetTransform();
    engine::PathTween::Settings settings;
    settings.space = engine::PathSpace::Local;
    auto tween = engine::TweenRunner::Of(world).Path(mover, {{2, 0, 0}}, 1, settings);
    tween->SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopKind::Incremental);
    world.Step(0.5f);
    ExpectNear(mover.GetLocalPosition(), {1, 0, 0});
    // Now 1.5 s in: the first loop has added 2 and half of the second adds 1. The parent's offset
    // of 10 shows up in the world position alone.
    world.Step(1.0f);
    ExpectNear(mover.GetLocalPosition(), {3, 0, 0});
    ExpectNear(mover.GetPosition(), {13, 0, 0});
    world.Step(1.0f);
    // At 2.5 s both loops are over, so the mover rests at 2 + 2 = 4 and does not run on to 5.
    ExpectNear(mover.GetLocalPosition(), {4, 0, 0});
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
