#pragma once
// A 2D body: the 2D colliders at and below its object (down to the next body) move with it,
// under gravity scaled by gravityScale and the contacts the physics scene (PhysicsScene)
// resolves. After each fixed step the scene writes the body's place (x, y and the turn about z)
// into the object's transform; a transform moved by a script is taken over at the next step. A
// kinematic body moves only by its velocity or by its transform, and pushes dynamic bodies.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

enum class ForceMode2D {
    Force = 0,    // a force, applied over the next fixed step
    Impulse = 1,  // a change of momentum, at once at the next fixed step
};

class Rigidbody2D : public Component {
public:
    float GetMass() const { return mass_; }
    // A positive, finite number (std::invalid_argument otherwise).
    void SetMass(float mass);
    Vector2 GetVelocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity);
    // 0 turns gravity off for the body.
    float GetGravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);

    // Ignored by kinematic bodies.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Scene2D;

    void Changed();

    float mass_ = 1;
    Vector2 velocity_;
    float gravityScale_ = 1;
    bool kinematic_ = false;
    bool velocitySet_ = false;
    Vector2 pendingForce_;
    Vector2 pendingImpulse_;
};

}  // namespace engine
