// The texture scroller and the small movers at chosen game times, from scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/core/Random.h"
#include "platform/engine/render/Renderer.h"
#include "tests/components/motion/AnimationFixture.h"

namespace {

// Checks the texture scroller and the small movers by stepping the host through chosen frame times
// and comparing what the scene then holds with values worked out here. A test loads its objects
// from JSON, calls host.Step, and reads transforms through TransformOf or material offsets through
// Lua. The expected values come from a formula or from a table with one entry per frame, so the
// number and length of the steps matter. The random numbers are shared by test and component,
// which is why one test seeds them twice.
class SmallMovers : public motiontest::AnimationFixture {
protected:
    engine::Transform& TransformOf(const std::string& path) { return Object(path).GetTransform(); }
};

// A failure in here is reported at these lines, not at the caller's, so `what` has to tell which
// check it was.
void ExpectNear(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST_F(SmallMovers, UVAnimatorScrollsItsOwnMaterialOnly) {
    struct Case {
        const char* name;
        float u, v;
        float step;
        std::vector<engine::Vector2> offsets;  // after each step
    };
    // Wrapping keeps the sign, as a remainder does: 1.5 a second over 1 s steps runs 1.5, 3, 4.5
    // and shows 0.5, 0, 0.5, while -1.5 shows -0.5 and not 0.5.
    const Case cases[] = {
        {"positive", 0.5f, 0.25f, 0.5f, {{0.25f, 0.125f}, {0.5f, 0.25f}}},
        {"negative keeps its sign", -0.5f, 0, 0.5f, {{-0.25f, 0}, {-0.5f, 0}}},
        {"wrapping", 1.5f, -1.5f, 1.0f, {{0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}}},
    };
    WriteAsset("mat/shared.json", R"({"shader": "Unlit"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The objects of the previous case go at once, so that Find meets the new A and B; on the
        // first pass there are none, hence the test of `o`.
        host.RunLua("for _, n in ipairs({'A', 'B'}) do local o = SceneObject.Find(n) if o then Object.DestroyImmediate(o) end end");
        LoadObjects(R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"baseMaterial": {"asset": "mat/shared.json"}}},
                                                    {"type": "UVAnimator", "fields": {"USpeed": )" +
                    std::to_string(c.u) + R"(, "VSpeed": )" + std::to_string(c.v) + R"(}}]},
                    {"name": "B", "components": [{"type": "SpriteRenderer", "fields": {"baseMaterial": {"asset": "mat/shared.json"}}}]})");
        for (const engine::Vector2 want : c.offsets) {
            host.Step(c.step);
            EXPECT_NEAR(host.Eval<float>("SceneObject.Find('A'):GetComponent('SpriteRenderer').ownMaterial.mainTexOffset.x"), want.x, 1e-6);
            EXPECT_NEAR(host.Eval<float>("SceneObject.Find('A'):GetComponent('SpriteRenderer').ownMaterial.mainTexOffset.y"), want.y, 1e-6);
        }
        // The first case leaves A's own offset at 0.5, so a write that reached the shared material
        // would show here as something other than 0.
        EXPECT_EQ(Eval("SceneObject.Find('A'):GetComponent('SpriteRenderer').baseMaterial.mainTexOffset.x"), "0");
        EXPECT_EQ(Eval("SceneObject.Find('B'):GetComponent('SpriteRenderer').baseMaterial.mainTexOffset.x"), "0");
        EXPECT_FALSE(Component<engine::Renderer>("B").HasOwnMaterial()) << "the other user of the material has no copy";
    }
    LoadObjects(R"({"name": "Bare", "components": [{"type": "UVAnimator", "fields": {"USpeed": 1}}]})");
    host.Step(0.5f);
    EXPECT_TRUE(Errors().empty()) << "without a renderer it does nothing";
}

TEST_F(SmallMovers, FormulasAtGameTimes) {
    // Draws the hero's two numbers in the order its component draws them, then seeds again so that
    // the component gets the same ones. Another draw after the second seeding, or a change of
    // order, breaks the expected positions.
    engine::Random::InitState(7);
    const float phase = engine::Random::Range(0.0f, 3.0f);
    const float angular = engine::Random::Range(1.0f, 1.7f);
    engine::Random::InitState(7);
    LoadObjects(R"({"name": "Mask", "components": [{"type": "NightAndDayMaskAnimator", "fields": {"maxScale": 2, "speed": 0.5}}]},
                   {"name": "Still", "transform": {"scale": [3, 3, 3]},
                    "components": [{"type": "NightAndDayMaskAnimator", "fields": {"maxScale": 2}}]},
                   {"name": "Hero", "transform": {"position": [9, 4, 5]}, "components": [{"type": "DungeonCharacterAnimator"}]},
                   {"name": "Fog", "transform": {"position": [0, 0, -2]},
                    "components": [{"type": "FogOfWarAlphaPositioner", "fields": {"dungeonCharacter": "target"}}]},
                   {"name": "Target", "id": "target", "transform": {"position": [1, 2, 7]}},
                   {"name": "Lost", "transform": {"position": [4, 4, 4]}, "components": [{"type": "FogOfWarAlphaPositioner"}]})");
    const float step = 0.5f;
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE("game time " + std::to_string(frame * step));
        // Moved before the step, so the fog must follow within the same frame; the z of 100 must
        // not reach it.
        if (frame == 4) TransformOf("Target").SetPosition({-3, 6, 100});
        host.Step(step);
        const float t = frame * step;
        // The sine starts at its lowest point, so this equals 1 - cos(t / 2): about 0.03 at 0.5 s
        // and 1.42 at 4 s. With speed 0 it stays at 0, whatever scale the scene gave.
        const float s = 2 * (std::sin(t * 0.5f - 1.5707964f) + 1) * 0.5f;
        ExpectNear(TransformOf("Mask").GetLocalScale(), {s, s, s}, "mask");
        ExpectNear(TransformOf("Still").GetLocalScale(), {0, 0, 0}, "speed 0 stays at 0");
        const float angle = t * angular + phase;
        // In the first half turn x = 3 cos(angle) falls and the scale is +0.5; in the second x
        // rises and it is -0.5. The angle is never negative here, so fmod needs no correction.
        const float facing = std::fmod(angle, 6.2831855f) < 3.1415927f ? 0.5f : -0.5f;
        ExpectNear(TransformOf("Hero").GetPosition(), {3 * std::cos(angle), 4, 5}, "hero: x from the formula alone");
        ExpectNear(TransformOf("Hero").GetLocalScale(), {facing, 0.5f, 0.5f}, "hero faces its way");
        const engine::Vector3 target = frame < 4 ? engine::Vector3{1, 2, 7} : engine::Vector3{-3, 6, 100};
        ExpectNear(TransformOf("Fog").GetPosition(), {target.x, target.y, -2}, "fog keeps its z");
        ExpectNear(TransformOf("Lost").GetPosition(), {4, 4, 4}, "nothing to follow");
    }
    // Half of a full turn is 1.5707964 / 0.5 seconds in: the mask is at its largest then.
    EXPECT_NEAR(2 * (std::sin(3.1415927f * 2 * 0.5f - 1.5707964f) + 1) * 0.5f, 2.0f, 1e-5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SmallMovers, RotateTurnsInItsOwnSpace) {
    LoadObjects(R"({"name": "Parent", "transform": {"euler": [0, 90, 0]},
                    "children": [{"name": "Spin", "transform": {"euler": [0, 0, 90]},
                                  "components": [{"type": "Rotate", "fields": {"m_RotationSpeed": [90, 0, 0]}}]}]})");
    engine::Transform& spin = TransformOf("Parent/Spin");
    const engine::Quaternion start = spin.GetLocalRotation();
    host.Step(0.5f);
    // 90 degrees a second for 0.5 s is 45. Multiplying on the right turns about the object's own x
    // axis, which its 90 degrees about z have moved away from the parent's x.
    const engine::Quaternion want = start * engine::Euler({45, 0, 0});
    // Compares turned vectors and not quaternions, since q and -q are the same rotation.
    const engine::Vector3 got = spin.GetLocalRotation() * engine::Vector3{0, 1, 0};
    ExpectNear(got, want * engine::Vector3{0, 1, 0}, "about its own x axis");
    ExpectNear(spin.GetRotation() * engine::Vector3{0, 0, 1},
               TransformOf("Parent").GetRotation() * (want * engine::Vector3{0, 0, 1}), "under the parent's turn");
}

TEST_F(SmallMovers, LogoSweepsWaitsAndStopsWithItsObject) {
    LoadObjects(R"({"name": "Logo", "transform": {"position": [-5, 2, 3]}, "components": [
                     {"type": "LogoSpecularityAnimator", "fields": {"startX": 0, "endX": 1, "speed": 2, "delay": 0.5}}]},
                   {"name": "Stuck", "transform": {"position": [-5, 2, 3]}, "components": [
                     {"type": "LogoSpecularityAnimator", "fields": {"startX": 2, "endX": 1, "speed": 2, "delay": 0.5}}]})");
    ASSERT_EQ(Errors(), std::vector<std::string>{});
    // Frames of 0.25 s: x moves 0.5 a frame from the snap, the first move in the snap's frame.
    const std::vector<float> logo = {0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f};
    // Its startX 2 is already past endX 1, so there is no sweep. The loop parks it at 7 after each
    // frame, and a 2 marks a frame with a snap: frames 1, 3 and 5, which are 0.5 s apart.
    const std::vector<float> stuck = {2, 7, 2, 7, 2, 7};
    for (std::size_t i = 0; i < logo.size(); ++i) {
        host.Step(0.25f);
        EXPECT_FLOAT_EQ(TransformOf("Logo").GetPosition().x, logo[i]) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(TransformOf("Stuck").GetPosition().x, stuck[i]) << "frame " << i + 1;
        ExpectNear(TransformOf("Logo").GetPosition(), {logo[i], 2, 3}, "y and z kept");
        // The one that never moves only snaps back after each wait.
        TransformOf("Stuck").SetPosition({7, 2, 3});
    }
    engine::SceneObject& object = Object("Logo");
    object.SetActive(false);
    host.Step(0.25f);
    object.SetActive(true);
    object.GetTransform().SetPosition({-1, 2, 3});
    // A full cycle takes four of these frames, two of sweep and two of wait, so eight would show a
    // routine that had lived on or started again.
    host.Step(0.25f, 8);
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().x, -1) << "the routine ended with the deactivation";
}

}  // namespace
