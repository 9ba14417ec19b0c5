/*
 * Registers the 2D colliders, the 2D rigidbody and its force modes with a Lua state. Collider2D
 * carries what the shapes share, and the box, circle and polygon classes name it as their base and
 * add just their own dimensions. Nearly all entries bind engine accessors directly, so the
 * engine's setters do any checking of values.
 */
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterColliders2D(State& state) {
    using engine::Collider2D;
    using engine::PolygonCollider2D;
    using engine::Rigidbody2D;
    // Registered ahead of the three shapes that name it as base. attachedRigidbody and bounds have
    // no setter, so scripts can read them but not assign them.
    lua::Class<Collider2D, engine::Behaviour>(state, "Collider2D")
        .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::GetOffset, &Collider2D::SetOffset)
        .Property("attachedRigidbody", &Collider2D::GetAttachedRigidbody)
        .Property("bounds", &Collider2D::GetBounds)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);
    lua::Class<engine::BoxCollider2D, Collider2D>(state, "BoxCollider2D")
        .Property("size", &engine::BoxCollider2D::GetSize, &engine::BoxCollider2D::SetSize);
    lua::Class<engine::CircleCollider2D, Collider2D>(state, "CircleCollider2D")
        .Property("radius", &engine::CircleCollider2D::GetRadius, &engine::CircleCollider2D::SetRadius);
    lua::Class<PolygonCollider2D, Collider2D>(state, "PolygonCollider2D")
        .Property("points", &PolygonCollider2D::GetPoints,
                  [](PolygonCollider2D& polygon, std::vector<engine::Vector2> points) {
                      // The vector was made for this call, so its storage can be handed on.
                      // Assigning points passes a complete list and does not edit single points.
                      polygon.SetPoints(std::move(points));
                  });

    lua::Enum<engine::ForceMode2D>(state, "ForceMode2D")
        .Value("Force", engine::ForceMode2D::Force)
        .Value("Impulse", engine::ForceMode2D::Impulse);
    // AddForce is bound twice because a member pointer loses C++ default arguments: the lambda
    // serves calls with a force alone, the pointer serves calls that also name a ForceMode2D.
    lua::Class<Rigidbody2D, engine::Component>(state, "Rigidbody2D")
        .Property("mass", &Rigidbody2D::GetMass, &Rigidbody2D::SetMass)
        .Property("velocity", &Rigidbody2D::GetVelocity, &Rigidbody2D::SetVelocity)
        .Property("gravityScale", &Rigidbody2D::GetGravityScale, &Rigidbody2D::SetGravityScale)
        .Property("isKinematic", &Rigidbody2D::IsKinematic, &Rigidbody2D::SetIsKinematic)
        .Method("AddForce", [](Rigidbody2D& body, engine::Vector2 force) { body.AddForce(force); })
        .Method("AddForce", &Rigidbody2D::AddForce);
}

}  // namespace lua::bindings
