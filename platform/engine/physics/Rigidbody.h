#pragma once
// A 3D body: the colliders at and below its object (down to the next body) move with it as one
// shape, under gravity and the contacts the physics scene (PhysicsScene) resolves. After each
// fixed step the scene writes the body's place into the object's transform; a transform moved by
// a script is taken over at the next step. A kinematic body is not moved by physics: it goes
// where its transform is put, and pushes dynamic bodies on the way.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

enum class ForceMode {
    Force = 0,    // a force in newtons, applied over the next fixed step
    Impulse = 1,  // a change of momentum, at once at the next fixed step
};

class Rigidbody : public Component {
public:
    float GetMass() const { return mass_; }
    // A positive, finite number (std::invalid_argument otherwise).
    void SetMass(float mass);
    // World units per second; as of the last fixed step, or as set since.
    Vector3 GetVelocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity);
    bool GetUseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);

    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Scene3D;

    void Changed();

    float mass_ = 1;
    Vector3 velocity_;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool velocitySet_ = false;
    Vector3 pendingForce_;
    Vector3 pendingImpulse_;
};

}  // namespace engine
