#pragma once
// Registers the physics components with ComponentRegistry under their type names (BoxCollider,
// SphereCollider, MeshCollider, CharacterController, Rigidbody, BoxCollider2D, CircleCollider2D,
// PolygonCollider2D, Rigidbody2D) with their stored fields, so scenes and prefabs can create
// them by name. Call at start-up; calling again is harmless.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
