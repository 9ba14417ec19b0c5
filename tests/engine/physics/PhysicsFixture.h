#pragma once
// A world whose fixed steps run the physics (one fixed step per Frame), objects with colliders
// and bodies made in one call, and a Behaviour that logs the contact hooks it gets as
// "<object>:<hook>:<other>" (other: the other object's name, or nil).
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace enginetest {

using Log = std::vector<std::string>;

class ContactRecorder : public engine::Behaviour {
public:
    explicit ContactRecorder(Log& log) : log_(log) {}

    std::optional<engine::Collision> lastCollision;
    std::optional<engine::Collision2D> lastCollision2D;

    void OnCollisionEnter(const engine::Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("Exit", c); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("Enter2D", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Note("Stay2D", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("Exit2D", c); }
    void OnTriggerEnter(engine::Component* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Component* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Component* other) override { Note("TriggerExit", other); }
    void OnTriggerEnter2D(engine::Component* other) override { Note("TriggerEnter2D", other); }
    void OnTriggerStay2D(engine::Component* other) override { Note("TriggerStay2D", other); }
    void OnTriggerExit2D(engine::Component* other) override { Note("TriggerExit2D", other); }

private:
    static std::string NameOf(const engine::SceneObject* object) { return object ? object->GetName() : "nil"; }
    void Note(const std::string& hook, const engine::Collision& c) {
        lastCollision = c;
        log_.push_back(GetSceneObject().GetName() + ":" + hook + ":" + NameOf(c.sceneObject.Get()));
    }
    void Note(const std::string& hook, const engine::Collision2D& c) {
        lastCollision2D = c;
        log_.push_back(GetSceneObject().GetName() + ":" + hook + ":" + NameOf(c.sceneObject.Get()));
    }
    void Note(const std::string& hook, engine::Component* other) {
        log_.push_back(GetSceneObject().GetName() + ":" + hook + ":" +
                       NameOf(other ? &other->GetSceneObject() : nullptr));
    }

    Log& log_;
};

class PhysicsFixture : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // the clock's fixed step: one per frame

    PhysicsFixture() { engine::PhysicsScene::Install(world); }

    engine::SceneObject& Object(const std::string& name, engine::Vector3 position = {}) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        return *object;
    }
    // A static floor: a 20 x 1 x 20 box whose top is at y = 0 (3D), or a 20 x 1 box (2D).
    engine::SceneObject& Floor(bool flat = false) {
        engine::SceneObject& floor = Object("floor", {0, -0.5f, 0});
        if (flat) floor.AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
        else floor.AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
        return floor;
    }
    // A unit ball (sphere or circle of radius 0.5) with a body.
    engine::SceneObject& Ball(engine::Vector3 position, bool flat = false) {
        engine::SceneObject& ball = Object("ball", position);
        if (flat) {
            ball.AddComponent<engine::CircleCollider2D>();
            ball.AddComponent<engine::Rigidbody2D>();
        } else {
            ball.AddComponent<engine::SphereCollider>();
            ball.AddComponent<engine::Rigidbody>();
        }
        return ball;
    }
    ContactRecorder& Record(engine::SceneObject& object) { return *object.AddComponent<ContactRecorder>(log); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }
    // What was logged since the last call.
    Log Take() { return std::exchange(log, {}); }

    engine::PhysicsScene& Scene() { return engine::PhysicsScene::Of(world); }

    engine::World world;
    Log log;
};

}  // namespace enginetest
