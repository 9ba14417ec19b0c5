/*
 * Fills ComponentRegistry with the 3D physics components first, then the 2D ones. Each chain ties
 * a type to a name and its properties to getter and setter pairs, so a value written through a
 * pair meets the same checks as a call from code: a CircleCollider2D radius of -1 throws
 * std::invalid_argument.
 */
#include "platform/engine/physics/PhysicsComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

// Scenes and prefabs refer to these strings, so a C++ method can be renamed freely, while changing
// a string breaks the data that uses it.
void RegisterPhysicsComponents() {
    // The isTrigger pair comes from the base class and is repeated for each concrete collider.
    // Collider itself has a pure virtual Shape(), so it cannot be created and has no entry.
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &BoxCollider::GetCenter, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &SphereCollider::GetCenter, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
    // No center or size here: the shape is taken from the object's mesh, and only the choice
    // between hull and triangles is stored.
    ComponentRegistry::Register<MeshCollider>("MeshCollider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex);
    ComponentRegistry::Register<CharacterController>("CharacterController")
        .Property("center", &CharacterController::GetCenter, &CharacterController::SetCenter)
        .Property("radius", &CharacterController::GetRadius, &CharacterController::SetRadius)
        .Property("height", &CharacterController::GetHeight, &CharacterController::SetHeight);
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("velocity", &Rigidbody::GetVelocity, &Rigidbody::SetVelocity)
        .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);

    // In 2D the offset belongs to the base class, so its pair names Collider2D, while each 3D
    // shape above has its own center.
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::GetOffset, &Collider2D::SetOffset)
        .Property("size", &BoxCollider2D::GetSize, &BoxCollider2D::SetSize);
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::GetOffset, &Collider2D::SetOffset)
        .Property("radius", &CircleCollider2D::GetRadius, &CircleCollider2D::SetRadius);
    // The points travel as one whole list, because SetPoints judges them together: adding corners
    // one at a time would fail at the first, below the minimum of 3.
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::GetOffset, &Collider2D::SetOffset)
        .Property("points", &PolygonCollider2D::GetPoints, &PolygonCollider2D::SetPoints);
    // Gravity is the property that differs in name from the 3D body: gravityScale here, useGravity
    // there.
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Property("mass", &Rigidbody2D::GetMass, &Rigidbody2D::SetMass)
        .Property("velocity", &Rigidbody2D::GetVelocity, &Rigidbody2D::SetVelocity)
        .Property("gravityScale", &Rigidbody2D::GetGravityScale, &Rigidbody2D::SetGravityScale)
        .Property("isKinematic", &Rigidbody2D::IsKinematic, &Rigidbody2D::SetIsKinematic);
}

}  // namespace engine
