#pragma once
// The 3D half of a physics scene, over the 3D physics engine: one collision object per static
// collider or character controller, one body per Rigidbody whose shape is a compound of the
// colliders it carries. Triggers and controllers stay out of the engine's contact solving: their
// contact points are taken out of the engine's manifolds right after its collision pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ContactPair.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/TransformWatch.h"

namespace engine {

class Scene3D {
public:
    explicit Scene3D(std::function<std::uint32_t()> nextSerial);
    ~Scene3D();
    Scene3D(const Scene3D&) = delete;
    Scene3D& operator=(const Scene3D&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Update(Rigidbody& body);

    // Places colliders and bodies where their transforms are.
    void SyncTransforms();
    void ApplyForces();
    void Step(float seconds);
    void WriteBack();
    void CollectContacts(std::vector<ContactPair>& out);

    bool Holds(const Collider& collider) const { return colliders_.Contains(&collider); }
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    bool ContainsPoint(const Collider& collider, Vector3 point);
    PhysicsScene::Sweep SweepController(CharacterController& controller, Vector3 from, Vector3 motion);

private:
    struct Body;
    struct Entry;
    // What the engine's objects point back to: a static collider's entry or a body.
    struct Owner {
        Entry* entry = nullptr;
        Body* body = nullptr;
    };
    struct Entry {
        Collider* collider = nullptr;
        std::size_t watch = 0;  // its place among the colliders' watches
        Body* body = nullptr;
        std::unique_ptr<btCollisionObject> object;  // when it has no body
        std::uint32_t serial = 0;
        bool trigger = false;
        bool controller = false;
        ColliderShape shape;
        Vector3 builtScale{1, 1, 1};
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        std::vector<btScalar> meshVertices;
        std::vector<int> meshIndices;
        Owner owner;
        btTransform placed = btTransform::getIdentity();
    };
    using Colliders = WatchedEntries<Collider, Entry>;
    // A collider's transform as it was when last placed: an unmoved one costs a compare.
    using Watch = Colliders::Watch;
    struct Body {
        Rigidbody* rigidbody = nullptr;
        std::vector<Entry*> children;  // in the compound's child order
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btEmptyShape> empty;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        Owner owner;
        TransformWatch seen;  // as last written or taken over
    };
    class DynamicsWorld;
    class PairFilter;

    Entry* ColliderAt(const btCollisionObject* object, int childIndex) const;
    Body* BodyFor(const Collider& collider) const;
    void BuildShape(Entry& entry, bool forBody);
    void Attach(Entry& entry);
    void Detach(Entry& entry);
    void RebuildCompound(Body& body);
    void UpdateMass(Body& body);
    btTransform EntryPose(const Entry& entry) const;
    // A collider on its body's own object keeps its place in the body.
    static bool FixedInBody(const Entry& entry);
    bool SyncEntry(Watch& watch);
    Watch& WatchOf(const Entry& entry) { return colliders_.WatchOf(entry); }
    void SyncBody(Body& body);
    void TakeTriggerPoints();
    ContactPair::Side SideOf(const Entry& entry) const;
    ContactPair& PairFor(std::unordered_map<std::uint64_t, ContactPair>& pairs, const Entry& a, const Entry& b,
                         bool& swapped);
    void WakeAll();

    std::function<std::uint32_t()> nextSerial_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<DynamicsWorld> world_;
    Colliders colliders_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> bodies_;
    std::vector<Body*> bodyOrder_;  // joining order, so the engine sees the same order every run
    std::unordered_map<std::uint64_t, ContactPair> triggerPairs_;  // found in the last collision pass
};

}  // namespace engine
