// The physics components as scenes describe them: by type name, with their stored fields.
#include "platform/engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsFixture.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/scene/Instantiate.h"

namespace {

using Json = nlohmann::ordered_json;
using enginetest::PhysicsFixture;

// Loads objects from JSON text into the fixture's world, which the base class has already given a
// physics scene.
class PhysicsComponents : public PhysicsFixture {
protected:
    // Scenes name components by type, so the types must be registered before the first Build.
    PhysicsComponents() { engine::RegisterPhysicsComponents(); }

    // Takes the component array as text and wraps it in an object named "thing". Malformed text
    // throws from the parser, before anything is instantiated.
    engine::SceneObject* Build(const std::string& components) {
        return engine::Instantiate(Json::parse(R"({"name": "thing", "components": )" + components + "}"));
    }
};

TEST_F(PhysicsComponents, EveryFieldIsReadFromTheScene) {
    // One object carries 3D and 2D components together. The fractions used, such as 0.25 and 1.5,
    // are exact in binary, so the getters can be compared with EXPECT_EQ. Note that "enabled"
    // stands beside "fields", not inside it.
    engine::SceneObject* thing = Build(R"([
        {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [1, 2, 3], "size": [4, 5, 6]}},
        {"type": "SphereCollider", "enabled": false, "fields": {"center": [0, 1, 0], "radius": 2}},
        {"type": "MeshCollider", "fields": {"convex": true, "isTrigger": false}},
        {"type": "CharacterController", "fields": {"center": [0, 1, 0], "radius": 0.25, "height": 1.5}},
        {"type": "Rigidbody", "fields": {"mass": 3, "velocity": [1, 0, 0], "useGravity": false, "isKinematic": true}},
        {"type": "BoxCollider2D", "fields": {"isTrigger": true, "offset": [1, 2], "size": [3, 4]}},
        {"type": "CircleCollider2D", "fields": {"offset": [0, 1], "radius": 1.5}},
        {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, 1]]}},
        {"type": "Rigidbody2D", "fields": {"mass": 2, "velocity": [0, 1], "gravityScale": 0.5, "isKinematic": true}}
    ])");
    // An ASSERT, because the lines below dereference the result.
    ASSERT_NE(thing, nullptr);
    const auto* box = thing->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->GetCenter(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(box->GetSize(), (engine::Vector3{4, 5, 6}));
    const auto* sphere = thing->GetComponent<engine::SphereCollider>();
    EXPECT_FALSE(sphere->IsEnabled());
    EXPECT_EQ(sphere->GetRadius(), 2);
    EXPECT_TRUE(thing->GetComponent<engine::MeshCollider>()->IsConvex());
    const auto* controller = thing->GetComponent<engine::CharacterController>();
    EXPECT_EQ(controller->GetRadius(), 0.25f);
    EXPECT_EQ(controller->GetHeight(), 1.5f);
    const auto* body = thing->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->GetMass(), 3);
    EXPECT_EQ(body->GetVelocity(), (engine::Vector3{1, 0, 0}));
    EXPECT_FALSE(body->GetUseGravity());
    EXPECT_TRUE(body->IsKinematic());
    const auto* box2D = thing->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box2D->GetOffset(), (engine::Vector2{1, 2}));
    EXPECT_EQ(box2D->GetSize(), (engine::Vector2{3, 4}));
    EXPECT_EQ(thing->GetComponent<engine::CircleCollider2D>()->GetRadius(), 1.5f);
    EXPECT_EQ(thing->GetComponent<engine::PolygonCollider2D>()->GetPoints().size(), 3u);
    const auto* body2D = thing->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body2D->GetGravityScale(), 0.5f);
    EXPECT_TRUE(body2D->IsKinematic());
    // Read back as written, so clones copy them.
    EXPECT_EQ(engine::ComponentRegistry::GetField(*box, "size"), Json::parse("[4.0, 5.0, 6.0]"));
    // This overload clones a live object rather than reading JSON, so values reach the copy
    // through the components' own fields, including a list such as the polygon's points.
    engine::SceneObject* copy = engine::Instantiate(*thing);
    EXPECT_EQ(copy->GetComponent<engine::Rigidbody>()->GetMass(), 3);
    EXPECT_EQ(copy->GetComponent<engine::PolygonCollider2D>()->GetPoints().size(), 3u);
}

// Each case breaks one field in its own way: a number out of range, a value of the wrong JSON type
// and a list that is too short. The load must throw, and the message must lead the reader to the
// fault.
TEST_F(PhysicsComponents, ABadFieldFailsTheLoadNamingIt) {
    struct Case {
        const char* components;
        // A part of the expected text; the full message may say more around it.
        const char* message;
    };
    const Case cases[] = {
        {R"([{"type": "Rigidbody", "fields": {"mass": -1}}])", "field 'mass': Rigidbody mass must be a positive number"},
        {R"([{"type": "SphereCollider", "fields": {"radius": "big"}}])", "field 'radius': expects a number"},
        {R"([{"type": "PolygonCollider2D", "fields": {"points": [[0, 0]]}}])", "needs 3 to 8 points, got 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        try {
            Build(c.components);
            // Reached when Build returns normally. It records a failure and lets the loop go on,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            // find returns npos when the text is absent; the whole message is then printed to show
            // what came instead.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Counted after all the cases, so an object left behind by any one of them would show. The
    // fixture itself creates none until asked.
    EXPECT_EQ(world.ObjectCount(), 0u) << "nothing of a failed load stays";
}

// Fields set before the object wakes are what the physics starts from.
TEST_F(PhysicsComponents, ASceneBodyStartsWithItsStoredVelocity) {
    // The velocity is stored before any step has run, so the body must pick it up when it is
    // created. Gravity is off to keep the motion along x.
    engine::SceneObject* thing = Build(R"([
        {"type": "SphereCollider"},
        {"type": "Rigidbody", "fields": {"velocity": [2, 0, 0], "useGravity": false}}
    ])");
    // 50 steps of 0.02 s make one second, and at 2 units a second the body should reach x = 2. A
    // start from rest, or a first step lost (0.04 units), would miss the 1e-3 tolerance.
    Frame(50);
    EXPECT_NEAR(thing->GetTransform().GetPosition().x, 2, 1e-3f);
}

}  // namespace
