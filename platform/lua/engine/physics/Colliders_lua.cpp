/*
 * Registers the 3D colliders, the character controller and the rigidbody with a Lua state,
 * together with the enums they use. Collider holds the shared properties and is the declared base
 * of the box, sphere, mesh and controller classes. Rigidbody stands apart as a Component, and
 * colliders lead to it through attachedRigidbody. Reads and writes go straight to the engine's
 * accessors, and no state is kept here.
 */
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterColliders(State& state) {
    using engine::BoxCollider;
    using engine::CharacterController;
    using engine::Collider;
    using engine::Rigidbody;
    // Whatever is added here also becomes part of the classes below that name Collider as base, so
    // shape-specific settings belong further down. attachedRigidbody and bounds are read-only for
    // scripts.
    lua::Class<Collider, engine::Behaviour>(state, "Collider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("attachedRigidbody", &Collider::GetAttachedRigidbody)
        .Property("bounds", &Collider::GetBounds);
    lua::Class<BoxCollider, Collider>(state, "BoxCollider")
        .Property("center", &BoxCollider::GetCenter, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
    lua::Class<engine::SphereCollider, Collider>(state, "SphereCollider")
        .Property("center", &engine::SphereCollider::GetCenter, &engine::SphereCollider::SetCenter)
        .Property("radius", &engine::SphereCollider::GetRadius, &engine::SphereCollider::SetRadius);
    // Exposes convex alone; the mesh itself cannot be read or replaced through this class.
    lua::Class<engine::MeshCollider, Collider>(state, "MeshCollider")
        .Property("convex", &engine::MeshCollider::IsConvex, &engine::MeshCollider::SetConvex);

    lua::Enum<engine::CollisionFlags>(state, "CollisionFlags")
        .Value("None", engine::CollisionFlags::None)
        .Value("Sides", engine::CollisionFlags::Sides)
        .Value("Above", engine::CollisionFlags::Above)
        .Value("Below", engine::CollisionFlags::Below);
    // Has Collider as its base, so a script can use a controller where a Collider is expected and
    // read its bounds. isGrounded and collisionFlags have no setter: scripts read them as state
    // and move the controller through Move.
    lua::Class<CharacterController, Collider>(state, "CharacterController")
        .Property("center", &CharacterController::GetCenter, &CharacterController::SetCenter)
        .Property("radius", &CharacterController::GetRadius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::GetHeight, &CharacterController::SetHeight)
        .Property("isGrounded", &CharacterController::IsGrounded)
        .Property("collisionFlags", &CharacterController::GetCollisionFlags)
        .Method("Move", &CharacterController::Move);

    lua::Enum<engine::ForceMode>(state, "ForceMode")
        .Value("Force", engine::ForceMode::Force)
        .Value("Impulse", engine::ForceMode::Impulse);
    // The lambda covers AddForce with just a force and leaves the mode to the C++ default, which a
    // member pointer cannot carry; the second entry takes the ForceMode as well. The 2D body
    // offers gravityScale where this one has the useGravity switch.
    lua::Class<Rigidbody, engine::Component>(state, "Rigidbody")
        .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("velocity", &Rigidbody::GetVelocity, &Rigidbody::SetVelocity)
        .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Method("AddForce", [](Rigidbody& body, engine::Vector3 force) { body.AddForce(force); })
        .Method("AddForce", &Rigidbody::AddForce);
}

}  // namespace lua::bindings
