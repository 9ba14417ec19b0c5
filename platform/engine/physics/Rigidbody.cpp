/*
 * Checks and stores what scripts set on a 3D body, then hands the change to the world's
 * PhysicsScene through Changed. Forces take another way: they only add up in the pending fields,
 * with no call to the scene.
 */
#include "platform/engine/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::SetMass(float mass) {
    // The isfinite test is needed beside the comparison: NaN <= 0 is false, so NaN would pass as a
    // mass.
    if (!std::isfinite(mass) || mass <= 0) {
        throw std::invalid_argument("Rigidbody mass must be a positive number, got " + std::to_string(mass));
    }
    mass_ = mass;
    Changed();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Finite(velocity)) throw std::invalid_argument("Rigidbody velocity must be finite");
    velocity_ = velocity;
    velocitySet_ = true;
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    kinematic_ = kinematic;
    Changed();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) throw std::invalid_argument("Rigidbody force must be finite");
    if (mode == ForceMode::Impulse) pendingImpulse_ += force;
    else pendingForce_ += force;
}

void Rigidbody::Awake() { PhysicsScene::Of(GetWorld()).Add(*this); }

void Rigidbody::OnDestroy() {
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Remove(*this);
}

void Rigidbody::Changed() {
    // Before Awake the values just wait in the fields; a body being destroyed must not be pushed
    // to the scene again.
    if (!IsAwake() || IsBeingDestroyed()) return;
    if (auto* scene = GetWorld().FindExtension<PhysicsScene>()) scene->Update(*this);
}

}  // namespace engine
