#pragma once
// A world's physics: its 3D and 2D colliders and bodies, stepped at each fixed step, the
// contacts that step finds, and the queries. One per world (World::Extension); components
// join and leave it themselves as they are enabled, disabled, woken and destroyed.
//
// One step (Step), with the clock's fixed step:
//   1. every collider and body is placed where its transform is now, and the forces added since
//      the last step are applied;
//   2. the 3D and the 2D engine each advance by the step;
//   3. dynamic bodies write their new place into their transforms;
//   4. contact events: a pair of colliders (3D with 3D, 2D with 2D) counts when at least one side
//      has a rigid body (a character controller counts as one for triggers) and the shapes
//      touch; it is a trigger pair when either collider is a trigger. A pair that touches for the
//      first time gets OnCollisionEnter / OnTriggerEnter (or the 2D forms), one that touched at
//      the last step too gets the Stay hook, and one that touched at the last step and no longer
//      does (the shapes parted, a collider was disabled or destroyed, its object deactivated)
//      gets the Exit hook. Each hook reaches every awake Behaviour of the collider's object, and
//      of its body's object when that is another one, enabled or not (SendToBehaviours); the
//      record or collider it gets names the other side. Pairs go in a fixed order (the order
//      the colliders joined), enters and stays first, then exits.
// Everything is main-thread only, like the world.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/ContactPair.h"

namespace engine {

class CharacterController;
class Collider;
class Collider2D;
class Rigidbody;
class Rigidbody2D;
class Scene2D;
class Scene3D;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;  // unit, facing the ray
    float distance = 0;
};

class PhysicsScene {
public:
    // All layers but layer 2, which stays out of ray casts unless a mask names it.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = -1;
    static constexpr float kGravity = -9.81f;

    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    static PhysicsScene& Of(World& world) { return world.Extension<PhysicsScene>(); }
    // Runs Step at each fixed step of the world's frames (FramePhase::FixedStep); once per world.
    static World::HookId Install(World& world);

    World& GetWorld() const { return world_; }

    // One step of `seconds` (the whole of the header's steps 1 to 4).
    void Step(float seconds);
    // Steps 1 to 3, and finding the contacts.
    void Simulate(float seconds);
    // Step 4 for the contacts the last Simulate found, against those raised the time before.
    void RaiseContactEvents();

    // Whether queries hit trigger colliders; on by default.
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // The nearest 3D collider the ray meets within maxDistance (infinity: no limit) on an object
    // of a layer in layerMask; triggers as QueriesHitTriggers says.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    // The first 2D collider (in joining order) holding the point, on a layer in layerMask.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    bool OverlapPoint(const Collider2D& collider, Vector2 point);
    // Whether the world point is inside the 3D collider's shape (a mesh surface holds nothing).
    bool ContainsPoint(const Collider& collider, Vector3 point);

    // Places every collider and body where its transform is now; queries do this themselves.
    void SyncTransforms();
    // A ray cast without syncing first, for many casts after one SyncTransforms.
    std::optional<RaycastHit> RaycastSynced(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);

    // How far the controller's capsule moves along `motion` before it touches a non-trigger
    // collider other than its own object's, and what it touches.
    struct Sweep {
        float fraction = 1;  // of the motion, 0..1; 1 and no collider when nothing is in the way
        Ref<Collider> collider;
        Vector3 point;
        Vector3 normal;  // unit, from the surface toward the controller
    };
    Sweep SweepController(CharacterController& controller, Vector3 from, Vector3 motion);

    // Joining and leaving, called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Update(Rigidbody& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Rebuild(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Update(Rigidbody2D& body);

    // Pairs touching as of the last Simulate, by key.
    const std::vector<ContactPair>& Pairs() const { return *current_; }

private:
    Scene3D& Space3D();  // made on first use

    World& world_;
    std::unique_ptr<Scene3D> scene3D_;
    std::unique_ptr<Scene2D> scene2D_;
    bool queriesHitTriggers_ = true;
    std::uint32_t lastSerial_ = 0;
    // By key. Shared, so raising holds on to both lists while hooks run, without copying them.
    using PairList = std::shared_ptr<const std::vector<ContactPair>>;
    PairList current_ = std::make_shared<const std::vector<ContactPair>>();
    PairList raised_ = current_;
};

}  // namespace engine
