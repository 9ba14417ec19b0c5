#pragma once
// The 2D half of a physics scene, over the 2D physics engine: one engine body per Rigidbody2D
// carrying a fixture per collider, and one static engine body per collider without a body.
// The engine only lets pairs with a dynamic body touch; pairs of a kinematic body with a static
// or kinematic collider are found here, by overlap tests, so every pair with a body counts.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/ContactPair.h"
#include "platform/engine/physics/TransformWatch.h"

namespace engine {

class Scene2D {
public:
    explicit Scene2D(std::function<std::uint32_t()> nextSerial);
    ~Scene2D();
    Scene2D(const Scene2D&) = delete;
    Scene2D& operator=(const Scene2D&) = delete;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Rebuild(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Update(Rigidbody2D& body);

    void SyncTransforms();
    void ApplyForces();
    void Step(float seconds);
    void WriteBack();
    void CollectContacts(std::vector<ContactPair>& out);

    bool OverlapPoint(const Collider2D& collider, Vector2 point);
    Collider2D* OverlapPoint(Vector2 point, int layerMask, bool hitTriggers);

private:
    struct Body;
    // A place in the plane.
    struct Pose {
        Vector2 position;
        float angle = 0;  // radians, about z
    };
    struct Entry {
        Collider2D* collider = nullptr;
        std::size_t watch = 0;  // its place among the colliders' watches
        std::uint32_t serial = 0;
        bool trigger = false;
        Collider2DShape shape;
        Vector2 builtScale{1, 1};
        Body* body = nullptr;
        b2Body* own = nullptr;  // when it has no body
        b2Fixture* fixture = nullptr;
        Pose placed;  // world pose (own body), or the pose in its body
    };
    using Colliders = WatchedEntries<Collider2D, Entry>;
    // A collider's transform as it was when last placed: an unmoved one costs a compare.
    using Watch = Colliders::Watch;
    struct Body {
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;
        std::vector<Entry*> children;
        TransformWatch seen;  // as last written or taken over
    };

    Body* BodyFor(const Collider2D& collider) const;
    Pose EntryPose(const Entry& entry) const;
    void Attach(Entry& entry);
    void Detach(Entry& entry);
    void MakeFixture(Entry& entry, b2Body& on, Pose within);
    void UpdateMass(Body& body);
    void SyncEntry(Watch& watch);
    Watch& WatchOf(const Entry& entry) { return colliders_.WatchOf(entry); }
    void SyncBody(Body& body);
    void WakeAll();
    Entry* EntryOf(const b2Fixture* fixture) const;
    ContactPair::Side SideOf(const Entry& entry) const;
    ContactPair& PairFor(std::unordered_map<std::uint64_t, ContactPair>& pairs, const Entry& a, const Entry& b,
                         bool& swapped);
    void AddPoints(ContactPair& pair, bool swapped, const b2Manifold& manifold, const b2Fixture& fixtureA,
                   const b2Fixture& fixtureB);
    void CollectKinematicPairs(std::unordered_map<std::uint64_t, ContactPair>& pairs);

    std::function<std::uint32_t()> nextSerial_;
    std::unique_ptr<b2World> world_;
    Colliders colliders_;
    std::unordered_map<const Rigidbody2D*, std::unique_ptr<Body>> bodies_;
    std::vector<Body*> bodyOrder_;
};

}  // namespace engine
