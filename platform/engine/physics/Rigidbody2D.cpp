/*
 * Checks and stores the settings of a 2D body and passes each change to the world's PhysicsScene
 * through Changed, while forces only gather here until the next step.
 */
#include "platform/engine/physics/Rigidbody2D.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        throw std::invalid_argument("Rigidbody2D mass must be a positive number, got " + std::to_string(mass));
    }
    mass_ = mass;
    Changed();
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity)) throw std::invalid_argument("Rigidbody2D velocity must be finite");
    velocity_ = velocity;
    // Scene2D::Update copies velocity_ to the engine's body only while this is set, then clears
    // it. Without it the engine would keep its old speed, and WriteBack would overwrite the one
    // set here.
    velocitySet_ = true;
    Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Negative scales pass: at -1 the body falls upward.
    if (!std::isfinite(scale)) throw std::invalid_argument("Rigidbody2D gravityScale must be finite");
    gravityScale_ = scale;
    Changed();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    kinematic_ = kinematic;
    Changed();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) throw std::invalid_argument("Rigidbody2D force must be finite");
    // Calls add up: two forces of (1, 0) before a step act as one of (2, 0).
    if (mode == ForceMode2D::Impulse) pendingImpulse_ = pendingImpulse_ + force;
    else pendingForce_ = pendingForce_ + force;
}

void Rigidbody2D::Awake() { PhysicsScene::Of(GetWorld()).Add(*this); }

void Rigidbody2D::OnDestroy() {
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Remove(*this);
}

void Rigidbody2D::Changed() {
    if (!IsAwake() || IsBeingDestroyed()) return;
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Update(*this);
}

}  // namespace engine
