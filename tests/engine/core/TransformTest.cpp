/*
 * Sets known placements on objects in a World, or calls the math functions directly, and compares
 * the results with values worked out by hand. Parented cases write local values and read world
 * values back, so they cover how position, rotation and scale combine down a hierarchy and how a
 * world value is turned back into a local one. The change clock test instead takes a reading,
 * alters an ancestor and asks the child whether it changed. The Euler tests expect read angles
 * from 0 up to but not including 360.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/World.h"

using engine::Euler;
using engine::EulerAngles;
using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::World;

namespace engine {
// Readable failures for the value types.
void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace {

// The results pass through sines and cosines in float, so they land near the round numbers
// expected here and not exactly on them.
constexpr float kTolerance = 1e-4f;

// An expected value with commas in braces must stand in its own parentheses, as in (Vector3{0, 1,
// 0}), or the preprocessor splits it into several arguments. The arguments are evaluated again to
// print a failure, so they must have no side effects.
#define EXPECT_VEC_NEAR(actual, expected)                                                         \
    EXPECT_TRUE(engine::Approximately((actual), (expected), kTolerance))                          \
        << "actual " << testing::PrintToString(actual) << " expected " << testing::PrintToString(expected)

// Members left out of the braces take their defaults, so {{1, 0, 0}} is a pure shift with no turn
// and a scale of one.
struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
};

// Writes local values: for a root they are also the world values, for a child they are relative to
// its parent.
void Place(Transform& t, const Placement& p) {
    t.SetLocalPosition(p.position);
    t.SetLocalEulerAngles(p.euler);
    t.SetLocalScale(p.scale);
}

struct ChainCase {
    const char* name;
    std::vector<Placement> chain;  // root first; the last one is checked
    Vector3 worldPosition;
    Vector3 worldEuler;
    Vector3 lossyScale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChainCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class WorldPlacement : public testing::TestWithParam<ChainCase> {};

TEST_P(WorldPlacement, ComposesThroughParents) {
    World world;
    // Null makes the first object a root. Each object then becomes the parent of the next, and
    // after the loop this points at the last one, so a chain needs at least one placement.
    Transform* parent = nullptr;
    for (const Placement& placement : GetParam().chain) {
        SceneObject* object = world.CreateObject("o", parent);
        Place(object->GetTransform(), placement);
        parent = &object->GetTransform();
    }
    EXPECT_VEC_NEAR(parent->GetPosition(), GetParam().worldPosition);
    EXPECT_VEC_NEAR(parent->GetEulerAngles(), GetParam().worldEuler);
    EXPECT_VEC_NEAR(parent->GetLossyScale(), GetParam().lossyScale);
}

// A child's position is scaled, then turned, then shifted by its parent. In
// RotatedNonUniformParent, (1, 0, 0) becomes (2, 0, 0), the 90 degree roll makes it (0, 2, 0), and
// the shift gives (0, 2, 5). In RotatedParent a yaw of 90 takes +x to -z, and the yaws add to 135.
// In Grandparent the half turn negates x and z: 10 - 1 = 9 for the middle object, then the last
// one's z of 1 counts as -1.
const ChainCase kChainCases[] = {
    {"Root", {{{1, 2, 3}, {0, 30, 0}, {2, 2, 2}}}, {1, 2, 3}, {0, 30, 0}, {2, 2, 2}},
    {"TranslatedParent", {{{1, 2, 3}}, {{1, 0, 0}}}, {2, 2, 3}, {0, 0, 0}, {1, 1, 1}},
    {"RotatedParent", {{{0, 0, 0}, {0, 90, 0}}, {{1, 0, 0}, {0, 45, 0}}}, {0, 0, -1}, {0, 135, 0}, {1, 1, 1}},
    {"ScaledParent", {{{0, 0, 0}, {}, {2, 2, 2}}, {{1, 1, 0}}}, {2, 2, 0}, {0, 0, 0}, {2, 2, 2}},
    {"RotatedNonUniformParent",
     {{{0, 0, 5}, {0, 0, 90}, {2, 1, 1}}, {{1, 0, 0}, {}, {1, 3, 1}}},
     {0, 2, 5},
     {0, 0, 90},
     {2, 3, 1}},
    {"Grandparent",
     {{{10, 0, 0}, {0, 180, 0}}, {{1, 0, 0}}, {{0, 0, 1}, {10, 0, 0}}},
     {9, 0, -1},
     {10, 180, 0},
     {1, 1, 1}},
};

// The case name becomes part of the test name, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Engine, WorldPlacement, testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EulerCase {
    Vector3 given;
    Vector3 readBack;
};

TEST(EulerAngles, ReadBackInRangeAndRoundTrip) {
    // Whole turns drop out (400 reads as 40, 360 as 0) and negative angles gain 360. A pitch past
    // 90 is folded back: 100 reads as 80 with yaw and roll both at 180, which is the same
    // rotation.
    const EulerCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},    {{0, 0, 0}, {0, 0, 0}},        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},      {{45, 400, 0}, {45, 40, 0}},   {{0, 0, -30}, {0, 0, 330}},
        {{90, 0, 0}, {90, 0, 0}},        {{270, 10, 0}, {270, 10, 0}},  {{100, 0, 0}, {80, 180, 180}},
        {{-45, -45, -45}, {315, 315, 315}}, {{0, 360, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        const Vector3 read = EulerAngles(Euler(c.given));
        for (float v : {read.x, read.y, read.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // Neighbouring floats near 315 lie about 3e-5 apart, so kTolerance would leave room for
        // some three steps of rounding. The check on degrees is therefore wider.
        EXPECT_TRUE(engine::Approximately(read, c.readBack, 2e-3f)) << testing::PrintToString(read);
        // Compares rotations and not angles, as different triples such as (100, 0, 0) and (80,
        // 180, 180) can mean the same one.
        EXPECT_TRUE(engine::SameRotation(Euler(read), Euler(c.given)));
    }
}

TEST(EulerAngles, TransformReadsLocalAndWorldSeparately) {
    World world;
    SceneObject* parent = world.CreateObject("p");
    SceneObject* child = world.CreateObject("c", &parent->GetTransform());
    // The parent is turned first, because setting the child's world angles works out its local
    // ones against the parent as it stands: 30 - 90 = -60, read back as 300.
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    child->GetTransform().SetEulerAngles({0, 30, 0});  // world
    EXPECT_VEC_NEAR(child->GetTransform().GetLocalEulerAngles(), (Vector3{0, 300, 0}));
    EXPECT_VEC_NEAR(child->GetTransform().GetEulerAngles(), (Vector3{0, 30, 0}));
}

// A child under a parent that translates, rotates on two axes and scales unevenly.
class ChildConversions : public testing::Test {
protected:
    // The parent's uneven scale acts on a child rolled by 45 degrees, which shears the child's
    // space. No single position, rotation and scale can express that, so this is a harder case
    // than a plain chain.
    void SetUp() override {
        Place(parent->GetTransform(), {{3, -1, 2}, {20, 70, 0}, {2, 0.5f, 3}});
        Place(child->GetTransform(), {{1, 2, 3}, {0, 0, 45}, {1, 2, 1}});
    }
    // Members are initialized in the order they are declared: the world must come before the
    // objects made in it, and the parent before the child.
    World world;
    SceneObject* parent = world.CreateObject("p");
    SceneObject* child = world.CreateObject("c", &parent->GetTransform());
    Transform& t = child->GetTransform();
};

TEST_F(ChildConversions, InversesUndoTheConversions) {
    for (Vector3 v : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-2, 5, 0.5f}, Vector3{10, -10, 3}}) {
        SCOPED_TRACE(testing::PrintToString(v));
        EXPECT_VEC_NEAR(t.InverseTransformPoint(t.TransformPoint(v)), v);
        EXPECT_VEC_NEAR(t.InverseTransformVector(t.TransformVector(v)), v);
        EXPECT_VEC_NEAR(t.InverseTransformDirection(t.TransformDirection(v)), v);
        // A direction is turned but not scaled, so its length survives the uneven scales of both
        // objects.
        EXPECT_NEAR(engine::Magnitude(t.TransformDirection(v)), engine::Magnitude(v), kTolerance);
    }
}

// Converting a vector leaves out the positions along the chain, so a point differs from it by the
// object's world position alone, and the local origin lands exactly there.
TEST_F(ChildConversions, PointIsVectorPlusPosition) {
    const Vector3 v{1, -2, 0.25f};
    EXPECT_VEC_NEAR(t.TransformPoint(v), t.TransformVector(v) + t.GetPosition());
    EXPECT_VEC_NEAR(t.TransformPoint({0, 0, 0}), t.GetPosition());
    EXPECT_VEC_NEAR(t.InverseTransformPoint(t.GetPosition()), (Vector3{0, 0, 0}));
}

TEST(Conversions, ScaleAffectsVectorsButNotDirections) {
    World world;
    SceneObject* object = world.CreateObject("o");
    Place(object->GetTransform(), {{5, 5, 5}, {0, 0, 90}, {2, 3, 1}});
    Transform& t = object->GetTransform();
    // The scale doubles x to (2, 0, 0) and the roll of 90 turns that to (0, 2, 0). The direction
    // below skips the doubling, and the point adds the position: (5, 5 + 2, 5).
    EXPECT_VEC_NEAR(t.TransformVector({1, 0, 0}), (Vector3{0, 2, 0}));
    EXPECT_VEC_NEAR(t.TransformDirection({1, 0, 0}), (Vector3{0, 1, 0}));
    EXPECT_VEC_NEAR(t.TransformPoint({1, 0, 0}), (Vector3{5, 7, 5}));
    EXPECT_VEC_NEAR(t.InverseTransformPoint({5, 7, 5}), (Vector3{1, 0, 0}));
}

TEST(Conversions, ZeroScaleReadsBackAsZeroNotInfinity) {
    World world;
    SceneObject* object = world.CreateObject("o");
    object->GetTransform().SetLocalScale({0, 1, 1});
    // Undoing a scale of 0 on x would divide 4 by zero. That axis is expected to read 0, while y
    // and z, with a scale of 1, come back unchanged.
    EXPECT_VEC_NEAR(object->GetTransform().InverseTransformPoint({4, 2, 1}), (Vector3{0, 2, 1}));
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    Vector3 localPosition;
    Vector3 worldPosition;
    Vector3 worldEuler;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class SetParent : public testing::TestWithParam<ReparentCase> {};

TEST_P(SetParent, KeepsWorldOrLocalPlacement) {
    World world;
    SceneObject* parent = world.CreateObject("p");
    Place(parent->GetTransform(), {{1, 1, 1}, {0, 90, 0}, {2, 2, 2}});
    SceneObject* child = world.CreateObject("c");
    Place(child->GetTransform(), {{5, 0, 0}, {0, 30, 0}});
    child->GetTransform().SetParent(&parent->GetTransform(), GetParam().worldPositionStays);
    const Transform& t = child->GetTransform();
    EXPECT_VEC_NEAR(t.GetLocalPosition(), GetParam().localPosition);
    EXPECT_VEC_NEAR(t.GetPosition(), GetParam().worldPosition);
    EXPECT_VEC_NEAR(t.GetEulerAngles(), GetParam().worldEuler);
    // The parent's scale is 2, so keeping the world scale at 1 requires a smaller local scale,
    // while keeping local values leaves the local scale at 1.
    if (GetParam().worldPositionStays) {
        EXPECT_VEC_NEAR(t.GetLossyScale(), (Vector3{1, 1, 1}));
    } else {
        EXPECT_VEC_NEAR(t.GetLocalScale(), (Vector3{1, 1, 1}));
    }
    // Back to the root keeping world placement leaves the world values alone.
    const Vector3 before = t.GetPosition();
    child->GetTransform().SetParent(nullptr);
    EXPECT_VEC_NEAR(t.GetPosition(), before);
    // Without a parent, local and world position are the same value.
    EXPECT_VEC_NEAR(t.GetLocalPosition(), before);
}

// KeepingWorld: (5, 0, 0) less the parent's (1, 1, 1) is (4, -1, -1), turned back by 90 degrees it
// is (1, -1, 4), and halved for the scale (0.5, -0.5, 2). KeepingLocal: (5, 0, 0) doubles to (10,
// 0, 0), turns to (0, 0, -10) and shifts to (1, 1, -9), with yaws adding to 120.
INSTANTIATE_TEST_SUITE_P(Engine, SetParent,
                         testing::Values(ReparentCase{"KeepingWorld", true, {0.5f, -0.5f, 2}, {5, 0, 0}, {0, 30, 0}},
                                         ReparentCase{"KeepingLocal", false, {5, 0, 0}, {1, 1, -9}, {0, 120, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetParent, RefusesCycles) {
    World world;
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b", &a->GetTransform());
    EXPECT_THROW(a->GetTransform().SetParent(&b->GetTransform()), std::invalid_argument);
    EXPECT_THROW(a->GetTransform().SetParent(&a->GetTransform()), std::invalid_argument);
    // A refused call must leave the existing links as they were.
    EXPECT_EQ(b->GetTransform().GetParent(), &a->GetTransform());
}

// Watchers skip transforms whose stamps say nothing changed, so every way of changing a world
// value must stamp the transform or an ancestor, and reading must stamp nothing.
TEST(ChangeClock, EveryChangeOfAWorldValueIsSeenBelowIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // transforms of the world built for its case.
        void (*change)(Transform& grandparent, Transform& parent, Transform& elsewhere);
    };
    const Case cases[] = {
        {"local position", [](Transform&, Transform& p, Transform&) { p.SetLocalPosition({1, 0, 0}); }},
        {"local rotation", [](Transform&, Transform& p, Transform&) { p.SetLocalRotation(Euler({0, 10, 0})); }},
        {"local euler angles", [](Transform&, Transform& p, Transform&) { p.SetLocalEulerAngles({0, 10, 0}); }},
        {"local scale", [](Transform&, Transform& p, Transform&) { p.SetLocalScale({2, 2, 2}); }},
        {"world position", [](Transform&, Transform& p, Transform&) { p.SetPosition({1, 0, 0}); }},
        {"world rotation", [](Transform&, Transform& p, Transform&) { p.SetRotation(Euler({0, 10, 0})); }},
        {"rotate locally", [](Transform&, Transform& p, Transform&) { p.Rotate({0, 10, 0}); }},
        {"rotate in the world", [](Transform&, Transform& p, Transform&) { p.Rotate({0, 10, 0}, true); }},
        {"translate", [](Transform&, Transform& p, Transform&) { p.Translate({1, 0, 0}); }},
        {"look at", [](Transform&, Transform& p, Transform&) { p.LookAt(Vector3{5, 0, 1}); }},
        {"grandparent moved", [](Transform& g, Transform&, Transform&) { g.SetLocalPosition({0, 3, 0}); }},
        {"parent keeping local values under another", [](Transform&, Transform& p, Transform& e) { p.SetParent(&e, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject* grandparent = world.CreateObject("g");
        SceneObject* parent = world.CreateObject("p", &grandparent->GetTransform());
        SceneObject* child = world.CreateObject("c", &parent->GetTransform());
        SceneObject* elsewhere = world.CreateObject("e");
        // Placed away from the origin so that moving the parent under it with local values kept
        // really shifts the child in the world.
        elsewhere->GetTransform().SetLocalPosition({0, 0, 7});
        const Transform& watched = child->GetTransform();
        // Read after the setup, since creating and placing objects may stamp them too, and those
        // stamps must not count as changes.
        const std::uint64_t taken = Transform::Clock();
        (void)watched.GetPosition();
        (void)watched.GetRotation();
        (void)watched.GetLossyScale();
        EXPECT_FALSE(watched.ChangedSince(taken)) << "reading changes nothing";
        c.change(grandparent->GetTransform(), parent->GetTransform(), elsewhere->GetTransform());
        EXPECT_TRUE(watched.ChangedSince(taken));
        // This holds for the reparenting case as well: gaining a child does not stamp the new
        // parent.
        EXPECT_FALSE(elsewhere->GetTransform().ChangedSince(taken)) << "only the changed branch is stamped";
    }
}

TEST(LookAt, PointsForwardAtTarget) {
    // The object stays at the origin, so a target is also the direction to it. Positive pitch
    // turns forward downward, hence the target 45 degrees up at (0, 5, 5) reads as 315.
    const struct {
        Vector3 target;
        Vector3 euler;
    } cases[] = {{{10, 0, 0}, {0, 90, 0}}, {{0, 0, -5}, {0, 180, 0}}, {{0, 5, 5}, {315, 0, 0}}, {{0, 0, 3}, {0, 0, 0}}};
    World world;
    // One transform serves all cases, so each LookAt must replace the rotation left by the one
    // before.
    Transform& t = world.CreateObject("o")->GetTransform();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.target));
        t.LookAt(c.target);
        EXPECT_VEC_NEAR(t.GetForward(), engine::Normalized(c.target));
        EXPECT_VEC_NEAR(t.GetEulerAngles(), c.euler);
    }
    t.LookAt(Vector3{0, 10, 0});  // straight up: the up hint is parallel, yet forward still points there
    EXPECT_VEC_NEAR(t.GetForward(), (Vector3{0, 1, 0}));
}

TEST(LookAt, LookRotationKeepsUpRight) {
    // The direction has length √2, so this also shows that the input need not be a unit vector.
    const Quaternion q = engine::LookRotation({1, 0, 1}, {0, 1, 0});
    EXPECT_VEC_NEAR((q * Vector3{0, 0, 1}), engine::Normalized(Vector3{1, 0, 1}));
    EXPECT_VEC_NEAR((q * Vector3{0, 1, 0}), (Vector3{0, 1, 0}));
}

TEST(Quaternions, ComposeInverseAndAngleAxis) {
    const Quaternion a = Euler(10, 20, 30), b = engine::AngleAxis(90, {0, 1, 0});
    EXPECT_TRUE(engine::SameRotation(a * engine::Inverse(a), Quaternion{}));
    EXPECT_TRUE(engine::SameRotation(b, Euler(0, 90, 0)));
    EXPECT_VEC_NEAR((b * Vector3{1, 0, 0}), (Vector3{0, 0, -1}));
    // b * a applies a first.
    EXPECT_VEC_NEAR(((b * a) * Vector3{1, 2, 3}), (b * (a * Vector3{1, 2, 3})));
    EXPECT_NEAR(engine::Angle(Quaternion{}, b), 90.0f, 1e-3f);
    EXPECT_TRUE(engine::SameRotation(engine::Slerp(Quaternion{}, b, 0.5f), Euler(0, 45, 0)));
    EXPECT_VEC_NEAR((engine::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3{1, 0, 0}), (Vector3{0, 1, 0}));
    // Opposite vectors have a zero cross product and so give no axis to turn about. Some
    // perpendicular axis must be picked, and the check accepts whichever it is, as it looks just
    // at where +x ends up.
    EXPECT_VEC_NEAR((engine::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0}), (Vector3{-1, 0, 0}));
}

TEST(Vectors, Operations) {
    EXPECT_EQ(engine::Cross({1, 0, 0}, {0, 1, 0}), (Vector3{0, 0, 1}));
    EXPECT_FLOAT_EQ(engine::Dot(Vector3{1, 2, 3}, Vector3{4, 5, 6}), 32.0f);
    EXPECT_FLOAT_EQ(engine::Magnitude(Vector3{3, 4, 0}), 5.0f);
    // A zero vector has no direction; it stays zero, where dividing by its length would give NaN.
    EXPECT_EQ(engine::Normalized(Vector3{0, 0, 0}), (Vector3{0, 0, 0}));
    EXPECT_VEC_NEAR(engine::Normalized(Vector3{0, 0, 9}), (Vector3{0, 0, 1}));
    EXPECT_FLOAT_EQ(engine::Distance(Vector3{1, 1, 1}, Vector3{1, 1, 3}), 2.0f);
    // Lerp holds the fraction 2 at 1 and stops at the end, while LerpUnclamped carries on to 20.
    EXPECT_EQ(engine::Lerp(Vector3{0, 0, 0}, Vector3{10, 0, 0}, 2.0f), (Vector3{10, 0, 0}));
    EXPECT_EQ(engine::LerpUnclamped(Vector3{0, 0, 0}, Vector3{10, 0, 0}, 2.0f), (Vector3{20, 0, 0}));
    EXPECT_EQ(engine::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
    // A step of 3 exceeds the distance of 1, so the result stops at the target and does not
    // overshoot.
    EXPECT_EQ(engine::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vector3{1, 0, 0}));
    EXPECT_NEAR(engine::Angle(Vector3{1, 0, 0}, Vector3{0, 0, 5}), 90.0f, 1e-4f);
}

}  // namespace
