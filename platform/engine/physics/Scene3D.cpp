/*
 * Runs rigid bodies, colliders, triggers and queries in 3D over the Bullet engine. A body carries
 * its colliders' shapes as children of one compound, while a collider without a body gets a
 * collision object of its own. SyncTransforms takes moved transforms in and ApplyForces hands over
 * pending forces before Step; after it, WriteBack copies poses out and CollectContacts gathers the
 * touching pairs. Trigger contacts are pulled out in the middle of the step, before the solver
 * sees them. The user pointer of every engine object leads to an Owner, from which contacts and
 * queries find their way back to a collider.
 */
#include "platform/engine/physics/Scene3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Placements closer than this count as unchanged, so a transform read back after the scene
// wrote it does not look like a script's move.
constexpr float kSamePosition = 1e-5f;
// Compared with one minus the dot product of two quaternions, which is about the angle squared
// over 8, so 1e-6 lets roughly 0.003 radians (0.16 degrees) pass as unchanged.
constexpr float kSameRotation = 1e-6f;
// The smallest scale a shape is built with: a zero scale would leave the engine no volume.
constexpr float kMinScale = 1e-4f;
// Hull margins are added outside the points; kept small so the hull stays close to the mesh.
constexpr float kHullMargin = 0.01f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Lengths are compared squared to spare a root. The dot product's sign is dropped because q and -q
// are the same rotation: both 1 and -1 mean equal.
bool SamePlace(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kSamePosition * kSamePosition) return false;
    return std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) <= kSameRotation;
}

// A scale that is not a number counts as 1, so a shape never holds such values.
float ShapeScale(float s) { return std::isfinite(s) ? std::max(std::fabs(s), kMinScale) : 1.0f; }

// Mirrored and flat scales come out positive: (-2, 0, 1) gives (2, 0.0001, 1). Only sizes may use
// this; EntryPose places the centre with the signed scale.
Vector3 AbsScale(const Transform& transform) {
    const Vector3 s = transform.GetLossyScale();
    return {ShapeScale(s.x), ShapeScale(s.y), ShapeScale(s.z)};
}

float MaxOf(Vector3 v) { return std::max({v.x, v.y, v.z}); }

// Scale is left out on purpose: the engine's transform holds only rotation and position, so
// BuildShape works the scale into the shape's dimensions instead.
btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBt(transform.GetRotation()), ToBt(transform.GetPosition()));
}

// The range test comes before the shift, since shifting a 32-bit value by a negative count or by
// 32 and more is undefined. A layer outside 0 to 31 matches no mask, not even one with all bits
// set.
bool OnLayer(const Component& component, int layerMask) {
    const int layer = component.GetSceneObject().GetLayer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

}  // namespace

// Runs the scene's trigger pass right after the engine's collision pass, before it solves.
class Scene3D::DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(Scene3D& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), scene_(scene) {}

    // The order matters: the base call fills the contact manifolds, and the trigger points must be
    // gone from them before the engine goes on to solve, or triggers carried by a body would push
    // things away.
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        scene_.TakeTriggerPoints();
    }

private:
    Scene3D& scene_;
};

// Pairs are looked at only when one side moves (a body, or a controller meeting a trigger).
class Scene3D::PairFilter : public btOverlapFilterCallback {
public:
    // Settles which overlapping bounds get a contact manifold at all. A floor against a wall is
    // refused; anything against a body is taken; a controller against a plain wall is refused,
    // because SweepController deals with walls, but a controller against a trigger is taken so
    // that the trigger notices it. An object without an Owner pairs with nothing.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const Owner*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const Owner*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
        if (!a || !b) return false;
        if (a->body || b->body) return true;
        const bool controller = (a->entry && a->entry->controller) || (b->entry && b->entry->controller);
        const bool trigger = (a->entry && a->entry->trigger) || (b->entry && b->entry->trigger);
        return controller && trigger;
    }
};

// The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so it is
// made last, in the body, and these must live as long as it does.
Scene3D::Scene3D(std::function<std::uint32_t()> nextSerial)
    : nextSerial_(std::move(nextSerial)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()) {
    world_ = std::make_unique<DynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get());
    world_->setGravity(btVector3(0, PhysicsScene::kGravity, 0));
    // Static colliders are re-placed only when their transforms move (SyncEntry), so the engine
    // need not refresh the bounds of all of them at every step.
    world_->setForceUpdateAllAabbs(false);
    // With this callback set, the pair cache asks it instead of testing the collision groups and
    // masks given when objects are added.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// The world holds bare pointers to objects that the bodies and entries own, so all of them are
// taken out while the world and the objects are still alive. Inactive bodies and shapeless
// colliders are not in the world and are passed over.
Scene3D::~Scene3D() {
    for (Body* body : bodyOrder_) {
        if (body->body->isInWorld()) world_->removeRigidBody(body->body.get());
    }
    for (Watch& watch : colliders_.Watches()) {
        if (watch.entry->object) world_->removeCollisionObject(watch.entry->object.get());
    }
}

// --- joining and leaving ---

Scene3D::Body* Scene3D::BodyFor(const Collider& collider) const {
    // The walk starts at the collider's own object and goes up, so the nearest registered body
    // wins. A Rigidbody that has not been added to the scene is stepped over, and the search goes
    // on above it.
    for (const Transform* at = &collider.GetTransform(); at; at = at->GetParent()) {
        for (Rigidbody* rigidbody : at->GetSceneObject().GetComponents<Rigidbody>()) {
            if (auto found = bodies_.find(rigidbody); found != bodies_.end()) return found->second.get();
        }
    }
    return nullptr;
}

// The body is looked up before the shape is built, since a triangle mesh becomes a hull when a
// body carries it. A controller joins no body, even when one sits above it.
void Scene3D::Add(Collider& collider) {
    Entry* entry = colliders_.Add(collider);
    if (!entry) return;
    Entry& added = *entry;
    added.collider = &collider;
    // The serial gives the collider its place in pair keys and decides which side of a pair comes
    // first; see PairFor.
    added.serial = nextSerial_();
    // The engine object will point at this owner, and the owner points back at the entry, so an
    // entry must keep its address for as long as it is attached.
    added.owner.entry = &added;
    added.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    added.body = added.controller ? nullptr : BodyFor(collider);
    BuildShape(added, added.body != nullptr);
    Attach(added);
}

// Detaching comes first because the world or the body's compound still points at the shape that
// dies with the entry.
void Scene3D::Remove(Collider& collider) {
    Entry* entry = colliders_.Find(&collider);
    if (!entry) return;
    Detach(*entry);
    colliders_.Erase(&collider);
}

// Detach must come before BuildShape, which frees the old shape while the engine could still be
// using it. Detach leaves entry.body set, so Attach puts the collider back into the same body.
void Scene3D::Rebuild(Collider& collider) {
    Entry* found = colliders_.Find(&collider);
    if (!found) return;
    Entry& entry = *found;
    Detach(entry);
    BuildShape(entry, entry.body != nullptr);
    Attach(entry);
}

// Adding the same body twice does nothing. The body has to be in bodies_ before the loop over
// colliders, because BodyFor finds only registered bodies.
void Scene3D::Add(Rigidbody& rigidbody) {
    if (bodies_.count(&rigidbody)) return;
    auto made = std::make_unique<Body>();
    Body& body = *made;
    body.rigidbody = &rigidbody;
    body.owner.body = &body;
    body.empty = std::make_unique<btEmptyShape>();
    const btTransform pose = PoseOf(rigidbody.GetTransform());
    body.seen.transform = &rigidbody.GetTransform();
    body.seen.Take();
    body.motion = std::make_unique<btDefaultMotionState>(pose);
    // The body starts with the empty shape, since the engine needs some shape from the outset;
    // RebuildCompound at the end puts in the real one and works out the inertia.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.GetMass(), body.motion.get(), body.empty.get());
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body.owner);
    body.body->setLinearVelocity(ToBt(rigidbody.GetVelocity()));
    // The velocity has just been handed over, so the mark is cleared to keep the next Update from
    // setting it again.
    rigidbody.velocitySet_ = false;
    bodies_.emplace(&rigidbody, std::move(made));
    bodyOrder_.push_back(&body);
    // Colliders already in the scene below it now move with it.
    for (Collider* collider : rigidbody.GetSceneObject().GetComponentsInChildren<Collider>(true)) {
        Entry* entry = colliders_.Find(collider);
        if (!entry) continue;
        // Colliders under a nearer body stay there. With A above B above a collider, and B already
        // added, adding A finds B for that collider and leaves it alone.
        if (entry->controller || BodyFor(*entry->collider) != &body) continue;
        // Detach acts on the old owner, so it must run before entry->body changes: it takes the
        // collider out of its former body or removes its own collision object.
        Detach(*entry);
        entry->body = &body;
        BuildShape(*entry, true);
        // Pushed straight into the list instead of going through Attach, so the compound is built
        // once after the loop and not once per collider. A shapeless collider still remembers its
        // body but is not among the children.
        if (entry->btShape) body.children.push_back(entry);
    }
    RebuildCompound(body);
}

// The Body is moved out of the map but kept alive to the end of the call, since its colliders
// still point at it. Being gone from the map, it can no longer be found by BodyFor when they look
// for a new one.
void Scene3D::Remove(Rigidbody& rigidbody) {
    auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end()) return;
    std::unique_ptr<Body> body = std::move(found->second);
    bodies_.erase(found);
    std::erase(bodyOrder_, body.get());
    if (body->body->isInWorld()) world_->removeRigidBody(body->body.get());
    // Its colliders, shapeless ones too, become static or join a body further up.
    std::vector<Entry*> carried;
    for (const Watch& watch : colliders_.Watches()) {
        if (watch.entry->body == body.get()) carried.push_back(watch.entry);
    }
    for (Entry* entry : carried) {
        entry->body = BodyFor(*entry->collider);
        // Shapes are built anew because the kind may change with the owner: a mesh that was a hull
        // on the body turns back into a triangle surface when it becomes static.
        BuildShape(*entry, entry->body != nullptr);
        Attach(*entry);
    }
    WakeAll();
}

// Brings changed settings of the Rigidbody over to the engine. The velocity is set only when
// marked as set; otherwise the engine's own value, which may have moved on, stays in force.
void Scene3D::Update(Rigidbody& rigidbody) {
    auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end()) return;
    Body& body = *found->second;
    UpdateMass(body);
    if (rigidbody.velocitySet_) {
        body.body->setLinearVelocity(ToBt(rigidbody.velocity_));
        rigidbody.velocitySet_ = false;
    }
    body.body->activate(true);
}

// Reads the collider's settings afresh and makes a shape with the scale already worked in. The
// entry must be detached, as the old shape is freed here. An entry may end up without a shape,
// which Attach accepts.
void Scene3D::BuildShape(Entry& entry, bool forBody) {
    entry.trigger = entry.collider->IsTrigger();
    entry.shape = entry.collider->Shape();
    WatchOf(entry).seen.Take();
    entry.builtScale = AbsScale(entry.collider->GetTransform());
    entry.meshArray.reset();
    entry.btShape.reset();
    const Vector3 scale = entry.builtScale;
    const ColliderShape& shape = entry.shape;
    switch (shape.kind) {
        case ColliderShape::Kind::None:
            break;
        case ColliderShape::Kind::Box:
            // The engine wants half extents: size (2, 1, 4) at scale (1, 3, 1) gives (1, 1.5, 2).
            entry.btShape = std::make_unique<btBoxShape>(ToBt(Scale(shape.size, scale) * 0.5f));
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 2, 3) gives 1.5.
            entry.btShape = std::make_unique<btSphereShape>(shape.radius * MaxOf(scale));
            break;
        case ColliderShape::Kind::Capsule: {
            // The capsule stands along y. Its height includes both caps, while the engine wants
            // the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 1.
            // When the caps use up the whole height, as with radius 1, the distance is held at 0
            // and a sphere is left.
            const float radius = shape.radius * std::max(scale.x, scale.z);
            const float between = std::max(shape.height * scale.y - 2 * radius, 0.0f);
            entry.btShape = std::make_unique<btCapsuleShape>(radius, between);
            break;
        }
        case ColliderShape::Kind::ConvexHull:
        case ColliderShape::Kind::TriangleMesh: {
            // A body cannot carry a surface of triangles: it moves with the surface's hull.
            if (shape.kind == ColliderShape::Kind::ConvexHull || forBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds, which are then worked out once after the last
                // point rather than after each one.
                for (Vector3 point : shape.points) hull->addPoint(ToBt(Scale(point, scale)), false);
                hull->recalcLocalAabb();
                hull->setMargin(kHullMargin);
                entry.btShape = std::move(hull);
                break;
            }
            // Three indices make one triangle; with fewer there is no surface, and the entry stays
            // without a shape.
            if (shape.triangles.size() < 3) break;
            entry.meshVertices.clear();
            for (Vector3 point : shape.points) {
                const Vector3 scaled = Scale(point, scale);
                entry.meshVertices.insert(entry.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
            }
            entry.meshIndices = shape.triangles;
            // The array refers to meshIndices and meshVertices without copying them, so both live
            // in the entry and must not change while the shape is in use. Strides are in bytes,
            // three values per triangle and per vertex: 36 indices make 12 triangles.
            entry.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(entry.meshIndices.size() / 3), entry.meshIndices.data(), 3 * sizeof(int),
                static_cast<int>(shape.points.size()), entry.meshVertices.data(), 3 * sizeof(btScalar));
            entry.btShape = std::make_unique<btBvhTriangleMeshShape>(entry.meshArray.get(), true);
            break;
        }
    }
}

// A collider either joins its body's compound or gets an object of its own in the world. Without a
// shape it does neither, but stays listed, so a later Rebuild can still bring it in.
void Scene3D::Attach(Entry& entry) {
    WatchOf(entry).seen.Take();
    if (!entry.btShape) return;
    if (entry.body) {
        entry.body->children.push_back(&entry);
        RebuildCompound(*entry.body);
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.btShape.get());
    entry.object->setUserPointer(&entry.owner);
    int flags = entry.object->getCollisionFlags();
    if (entry.controller) {
        // A new collision object starts out static. A controller moves, so it is made kinematic
        // and kept awake; the engine skips pairs in which both sides sleep, and its meetings with
        // static triggers would be lost.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        entry.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep, the engine leaves its bounds alone; SyncEntry refreshes them when it moves.
        entry.object->setActivationState(ISLAND_SLEEPING);
    }
    // The flag holds for the whole object, which is right here because the object has just this
    // one collider. In a compound, TakeTriggerPoints sorts triggers out point by point.
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.object->setCollisionFlags(flags);
    entry.placed = EntryPose(entry);
    entry.object->setWorldTransform(entry.placed);
    world_->addCollisionObject(entry.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Undoes Attach but keeps entry.body, which Rebuild relies on. A shapeless collider is not among
// the children, so nothing is erased and the compound is not rebuilt. Bodies are woken because a
// sleeping one may have been resting on what just went away.
void Scene3D::Detach(Entry& entry) {
    if (entry.body) {
        Body& body = *entry.body;
        if (std::erase(body.children, &entry) > 0) RebuildCompound(body);
    } else if (entry.object) {
        world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    WakeAll();
}

// Builds the compound from the children's present places and puts the body back into the world.
// The body is out of the world while its shape is exchanged, which also drops the pairs cached for
// the old shape. The order of children is the order in the compound, and ColliderAt turns an
// engine child index into a collider by it.
void Scene3D::RebuildCompound(Body& body) {
    btRigidBody& bt = *body.body;
    if (bt.isInWorld()) world_->removeRigidBody(&bt);
    body.compound = std::make_unique<btCompoundShape>();
    const btTransform bodyPose = PoseOf(body.rigidbody->GetTransform());
    for (Entry* child : body.children) {
        // Places are relative to the body: with the body unrotated at x = 5 and the collider at x
        // = 7, the child sits at x = 2.
        child->placed = bodyPose.inverse() * EntryPose(*child);
        body.compound->addChildShape(child->placed, child->btShape.get());
    }
    btCollisionShape* shape = body.compound.get();
    if (body.children.empty()) {
        shape = body.empty.get();
    } else if (body.children.size() == 1 && FixedInBody(*body.children.front()) &&
               body.children.front()->shape.center == Vector3{}) {
        // One shape at the body's origin needs no compound around it.
        shape = body.children.front()->btShape.get();
    }
    bt.setCollisionShape(shape);
    UpdateMass(body);
    // The body of an inactive object stays out of the world, with its shape and mass ready;
    // SyncBody brings it in when the object becomes active.
    if (body.rigidbody->GetSceneObject().IsActiveInHierarchy()) {
        world_->addRigidBody(&bt, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        UpdateMass(body);  // adding puts the world's gravity back
    }
}

// Carries mass, kinematic state and gravity over to the engine. It needs the current shape to be
// set already, since the inertia is computed from it.
void Scene3D::UpdateMass(Body& body) {
    btRigidBody& bt = *body.body;
    const Rigidbody& rigidbody = *body.rigidbody;
    // Both kind flags are cleared first, so a body can change between kinematic and dynamic
    // without keeping a trace of the other.
    int flags = bt.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rigidbody.IsKinematic()) {
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means immovable to the solver: contacts do not push the body, only its
        // transform moves it. It is kept from falling asleep so that its pairs go on being looked
        // at.
        bt.setMassProps(0, btVector3(0, 0, 0));
        bt.setActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(flags);
        // A solid sphere of radius 1 has an inertia of 0.4 times its mass, so a mass of 10 gives 4
        // on each axis.
        btVector3 inertia(1, 1, 1);
        // An empty shape has no extent to give an inertia; a unit sphere's stands in.
        if (body.children.empty()) inertia *= 0.4f * rigidbody.GetMass();
        else bt.getCollisionShape()->calculateLocalInertia(rigidbody.GetMass(), inertia);
        bt.setMassProps(rigidbody.GetMass(), inertia);
        // The plain setter does not leave DISABLE_DEACTIVATION, so a body that was kinematic has
        // to be forced back to a state from which it can fall asleep.
        if (bt.getActivationState() == DISABLE_DEACTIVATION) bt.forceActivationState(ACTIVE_TAG);
    }
    bt.updateInertiaTensor();
    // setGravity turns the acceleration into a force with the body's mass, so this comes after
    // setMassProps. The flag keeps the world from handing its own gravity to bodies that opted
    // out.
    if (rigidbody.GetUseGravity() && !rigidbody.IsKinematic()) {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(world_->getGravity());
    } else {
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(btVector3(0, 0, 0));
    }
}

// Activation is forced, so it also reaches bodies that would otherwise stay asleep. Used after
// colliders leave or change, when anything might have lost its support.
void Scene3D::WakeAll() {
    for (Body* body : bodyOrder_) body->body->activate(true);
}

// --- placing ---

btTransform Scene3D::EntryPose(const Entry& entry) const {
    const Transform& transform = entry.collider->GetTransform();
    const Quaternion rotation = transform.GetRotation();
    // The centre follows the signed scale: a centre of (1, 0, 0) under an x scale of -2 lies 2
    // units along the negative local x axis, on the mirrored side.
    const Vector3 offset = rotation * Scale(entry.shape.center, transform.GetLossyScale());
    return btTransform(ToBt(rotation), ToBt(transform.GetPosition() + offset));
}

// A collider on the very object of its body shares its transform, so the two cannot move apart,
// and only a change of scale needs any work.
bool Scene3D::FixedInBody(const Entry& entry) {
    return entry.body && &entry.collider->GetSceneObject() == &entry.body->rigidbody->GetSceneObject();
}

// Brings one collider up to date with its transform and tells whether the engine's picture of it
// changed. An unmoved one leaves at the first test.
bool Scene3D::SyncEntry(Watch& watch) {
    TransformWatch now;
    if (!watch.seen.Moved(now)) return false;
    Entry& entry = *watch.entry;
    // Scale is part of the shape's dimensions, so a new one needs a new shape. Rebuild takes the
    // transform's state itself, which is why watch.seen is not set on this path.
    if (now.scale != watch.seen.scale) {
        Rebuild(*entry.collider);
        return true;
    }
    watch.seen = now;
    if (FixedInBody(entry)) return false;
    if (entry.body) {
        // When the whole body moves, a collider on a child object moves in the world but not in
        // relation to the body. Comparing relative places catches this and leaves the compound
        // untouched.
        const btTransform relative = PoseOf(entry.body->rigidbody->GetTransform()).inverse() * EntryPose(entry);
        if (SamePlace(relative, entry.placed)) return false;
        entry.placed = relative;
        const auto& children = entry.body->children;
        const auto index = std::find(children.begin(), children.end(), &entry) - children.begin();
        entry.body->compound->updateChildTransform(static_cast<int>(index), relative);
        return true;
    }
    if (!entry.object) return false;
    const btTransform pose = EntryPose(entry);
    entry.placed = pose;
    entry.object->setWorldTransform(pose);
    world_->updateSingleAabb(entry.object.get());
    return true;
}

// Takes over what happened to the body's object outside the simulation: being switched on or off,
// and being moved.
void Scene3D::SyncBody(Body& body) {
    btRigidBody& bt = *body.body;
    const bool active = body.rigidbody->GetSceneObject().IsActiveInHierarchy();
    // A body coming back gets a new compound, because its children may have moved while it was
    // out, and then goes on to the pose check. One switched off is only removed; its shape stays
    // for later.
    if (active != bt.isInWorld()) {
        if (active) {
            RebuildCompound(body);
        } else {
            world_->removeRigidBody(&bt);
            return;
        }
    }
    if (!active) return;
    TransformWatch now;
    // WriteBack records what it wrote in body.seen, so poses that came from the simulation do not
    // pass this test and are not fed back as moves.
    if (!body.seen.Moved(now)) return;
    body.seen = now;
    const btTransform pose(ToBt(now.rotation), ToBt(now.position));
    // The two kinds differ in what a move means. A kinematic body sweeps to its new place: 0.1
    // units in a step of 0.02 seconds counts as a velocity of 5 and carries things along. A
    // dynamic body jumps there and keeps the velocity it had.
    if (body.rigidbody->IsKinematic()) {
        // The engine takes the motion state's place at the step and derives the velocity from it.
        body.motion->setWorldTransform(pose);
        bt.setWorldTransform(pose);
    } else {
        bt.setCenterOfMassTransform(pose);
        body.motion->setWorldTransform(pose);
        bt.activate(true);
    }
    // The bounds are refreshed right away so that a ray or sweep made before the next step finds
    // the body at its new place.
    world_->updateSingleAabb(&bt);
}

// Has to run before Step for moved transforms to count in it. Bodies go first: one that is
// switched on places its children afresh, and the sweep then finds them already in place.
void Scene3D::SyncTransforms() {
    for (Body* body : bodyOrder_) SyncBody(*body);
    // A rebuild replaces an entry's shape, never the entry or the list.
    SweepWatches(colliders_.Watches(), [this](Watch& watch) { SyncEntry(watch); });
}

void Scene3D::ApplyForces() {
    for (Body* body : bodyOrder_) {
        Rigidbody& rb = *body->rigidbody;
        const Vector3 force = rb.pendingForce_, impulse = rb.pendingImpulse_;
        rb.pendingForce_ = rb.pendingImpulse_ = Vector3{};
        if (rb.IsKinematic() || !body->body->isInWorld()) continue;
        if (force == Vector3{} && impulse == Vector3{}) continue;
        body->body->applyCentralForce(ToBt(force));
        body->body->applyCentralImpulse(ToBt(impulse));
        body->body->activate(true);
    }
}

// Zero substeps switch off the engine's own time keeping: one step of exactly this length is run,
// with nothing carried over to the next call. The trigger pass therefore runs once per call; a
// length of zero runs no step.
void Scene3D::Step(float seconds) { world_->stepSimulation(seconds, 0, seconds); }

// Copies the outcome of the step to the components. Velocities are read for sleeping and kinematic
// bodies too, but poses only for awake dynamic ones, since a kinematic body's transform is the
// source of its pose and a sleeping body has not moved.
void Scene3D::WriteBack() {
    for (Body* body : bodyOrder_) {
        btRigidBody& bt = *body->body;
        if (!bt.isInWorld()) continue;
        body->rigidbody->velocity_ = FromBt(bt.getLinearVelocity());
        if (body->rigidbody->IsKinematic() || !bt.isActive()) continue;
        const btTransform& pose = bt.getWorldTransform();
        Transform& transform = body->rigidbody->GetTransform();
        transform.SetPosition(FromBt(pose.getOrigin()));
        transform.SetRotation(FromBt(pose.getRotation()));
        // Taken after both writes, so that SyncBody does not see the new pose as a move from
        // outside.
        body->seen.Take();
        // Colliders on the body's own object watch this transform and keep their place in the
        // body: taken as written, the next sweep passes them by.
        for (Entry* child : body->children) {
            if (FixedInBody(*child)) WatchOf(*child).seen = body->seen;
        }
    }
}

// --- contacts ---

Scene3D::Entry* Scene3D::ColliderAt(const btCollisionObject* object, int childIndex) const {
    // For a collider with its own object the index is ignored, as in a triangle mesh it is the
    // number of a triangle. For a body, index 1 means children[1]; without a usable index the
    // answer is clear only if there is exactly one child, and null otherwise.
    const auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->entry) return owner->entry;
    const auto& children = owner->body->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()) return children[childIndex];
    return children.size() == 1 ? children.front() : nullptr;
}

ContactPair::Side Scene3D::SideOf(const Entry& entry) const {
    // bodyObject is filled only when the body sits on another object than the collider. Velocity
    // is read when the pair is first seen: before the solver for trigger pairs, after the step for
    // the pairs CollectContacts adds.
    ContactPair::Side side;
    side.collider = entry.collider;
    side.object = &entry.collider->GetSceneObject();
    if (entry.body) {
        Rigidbody* rigidbody = entry.body->rigidbody;
        side.body = rigidbody;
        if (&rigidbody->GetSceneObject() != side.object.Get()) side.bodyObject = &rigidbody->GetSceneObject();
        side.velocity = FromBt(entry.body->body->getLinearVelocity());
    }
    return side;
}

ContactPair& Scene3D::PairFor(std::unordered_map<std::uint64_t, ContactPair>& pairs, const Entry& a, const Entry& b,
                              bool& swapped) {
    // The collider with the lower serial becomes side a, so a pair has one key whichever way round
    // the engine reports it. Serials 7 and 3 give low 3 and high 7, with swapped true; the caller
    // must then turn the normal around.
    swapped = b.serial < a.serial;
    const Entry& low = swapped ? b : a;
    const Entry& high = swapped ? a : b;
    const std::uint64_t key = ContactPair::KeyOf(low.serial, high.serial);
    // Two colliders may share several points or manifolds. The first fills in the sides, the later
    // ones get the same pair back.
    auto [found, added] = pairs.try_emplace(key);
    if (added) {
        found->second.key = key;
        found->second.trigger = low.trigger || high.trigger;
        found->second.a = SideOf(low);
        found->second.b = SideOf(high);
    }
    return found->second;
}

// Turns trigger contacts into pairs without points and deletes them from the manifolds. Points are
// judged one by one, because a body's compound may mix trigger and solid colliders within one
// manifold. The list starts empty at each pass, so it holds the last step's pairs only.
void Scene3D::TakeTriggerPoints() {
    triggerPairs_.clear();
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        // Counted downward because removing a point moves the last one into its slot. If point 1
        // of 4 goes, point 3 takes its place, and that one has already been looked at; counting
        // upward would skip it.
        for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const Entry* a = ColliderAt(manifold->getBody0(), point.m_index0);
            const Entry* b = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b || !(a->trigger || b->trigger)) continue;
            bool swapped = false;
            PairFor(triggerPairs_, *a, *b, swapped);
            manifold->removeContactPoint(p);
        }
    }
}

// Adds the pairs of the last step to out without clearing it, in no particular order. The trigger
// pairs are moved away, so a second call without a step in between would not report them again.
void Scene3D::CollectContacts(std::vector<ContactPair>& out) {
    std::unordered_map<std::uint64_t, ContactPair> pairs = std::move(triggerPairs_);
    triggerPairs_.clear();
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const Entry* a = ColliderAt(manifold->getBody0(), point.m_index0);
            const Entry* b = ColliderAt(manifold->getBody1(), point.m_index1);
            // A controller reports what it runs into through its own moves, not as collisions.
            if (!a || !b || a->trigger || b->trigger || a->controller || b->controller) continue;
            bool swapped = false;
            ContactPair& pair = PairFor(pairs, *a, *b, swapped);
            // The engine's normal points from body 1 toward body 0.
            const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            // The point is the middle between the two surfaces: 1.00 and 1.02 on x give 1.01. A
            // negative distance means overlap. After the swap the normal points from side b toward
            // side a in every pair.
            pair.points.push_back({FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                   FromBt(normal.normalized()), point.getDistance(), point.getAppliedImpulse()});
        }
    }
    // The map is local and dropped right after, so the pairs are moved out of it, not copied.
    for (auto& [key, pair] : pairs) out.push_back(std::move(pair));
}

// --- queries ---

namespace {

// Keeps the nearest hit that accepts agrees to. Filtering happens here, hit by hit, since layers
// and triggers belong to colliders and one engine object may carry several.
struct NearestRay : btCollisionWorld::RayResultCallback {
    std::function<bool(const btCollisionObject*, int)> accepts;
    const btCollisionObject* hitObject = nullptr;
    int hitChild = -1;
    btVector3 normal;

    // Lets every object through, so the engine's groups decide nothing and accepts has the only
    // say.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // The engine puts the compound's child index into the triangle index, and the triangle's
        // number for a mesh. ColliderAt tells the two apart by the owner.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Handing back the present fraction leaves the ray as long as it was, so things behind a
        // refused hit can still be found. Handing back the hit's own fraction would cut the ray
        // off at it.
        if (!accepts(result.m_collisionObject, child)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hitObject = result.m_collisionObject;
        hitChild = child;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// Works like NearestRay for a moving shape, but turns the normal to world space before asking
// accepts, because the answer depends on the direction the surface faces.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    std::function<bool(const btCollisionObject*, int, const btVector3&)> accepts;
    const btCollisionObject* hitObject = nullptr;
    int hitChild = -1;
    btVector3 point, normal;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 worldNormal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (!accepts(result.m_hitCollisionObject, child, worldNormal)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hitObject = result.m_hitCollisionObject;
        hitChild = child;
        point = result.m_hitPointLocal;  // the engine gives the hit point in world space here
        normal = worldNormal;
        return result.m_hitFraction;
    }
};

}  // namespace

// Finds the nearest collider along the ray that is on a layer of the mask; triggers count only
// when asked for. Places are those last synced or stepped, as transforms are not read again here.
std::optional<RaycastHit> Scene3D::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    const Vector3 direction = Normalized(ray.direction);
    // Written as a negated comparison so that a distance that is not a number is turned away along
    // with zero and negative ones.
    if (direction == Vector3{} || !(maxDistance > 0)) return std::nullopt;
    // An unlimited ray reaches just past everything there is.
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    const btVector3 from = ToBt(ray.origin);
    // The point of a box farthest from the origin is one of its corners, so the eight are tried by
    // the bits of the counter. With bounds from -10 to 10 on each axis and the ray starting at the
    // middle, the reach is about 17.3 + 1.
    float reach = 1;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 at((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                           (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, (at - from).length() + 1);
    }
    const float length = std::isfinite(maxDistance) ? maxDistance : reach;
    if (!std::isfinite(reach)) return std::nullopt;

    NearestRay callback;
    callback.accepts = [&](const btCollisionObject* object, int child) {
        const Entry* entry = ColliderAt(object, child);
        if (!entry || (entry->trigger && !hitTriggers)) return false;
        return OnLayer(*entry->collider, layerMask);
    };
    world_->rayTest(from, ToBt(ray.origin + direction * length), callback);
    if (!callback.hitObject) return std::nullopt;
    RaycastHit hit;
    // Not null, because accepts has already resolved the same object and child to a collider.
    hit.collider = ColliderAt(callback.hitObject, callback.hitChild)->collider;
    // The fraction is a share of the ray's length: 0.25 of 20 is a distance of 5.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = Normalized(FromBt(callback.normal));
    return hit;
}

// Tests the point by geometry, without the engine, using the transform as it is now and the shape
// as last built. Points on the border count as inside; a collider that is not in the scene
// contains nothing.
bool Scene3D::ContainsPoint(const Collider& collider, Vector3 point) {
    const Entry* found = colliders_.Find(&collider);
    if (!found) return false;
    const Entry& entry = *found;
    const Transform& transform = collider.GetTransform();
    const ColliderShape& shape = entry.shape;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Taking the point into local space undoes the scale as well, so it is compared with
            // the unscaled size.
            const Vector3 local = transform.InverseTransformPoint(point) - shape.center;
            return std::fabs(local.x) <= shape.size.x / 2 && std::fabs(local.y) <= shape.size.y / 2 &&
                   std::fabs(local.z) <= shape.size.z / 2;
        }
        case ColliderShape::Kind::Sphere:
            return Distance(point, transform.TransformPoint(shape.center)) <= shape.radius * MaxOf(AbsScale(transform));
        case ColliderShape::Kind::Capsule: {
            const Vector3 scale = AbsScale(transform);
            // The same rules as in BuildShape, so that the answer fits the shape the engine holds.
            // A capsule is every point within the radius of a segment: with height 2 and radius
            // 0.5 the segment reaches 0.5 each way, so a point 0.8 above the centre is 0.3 from
            // its end and inside.
            const float radius = shape.radius * std::max(scale.x, scale.z);
            const float half = std::max(shape.height * scale.y / 2 - radius, 0.0f);
            const Vector3 center = transform.TransformPoint(shape.center);
            const Vector3 axis = transform.GetUp();
            const float along = std::clamp(Dot(point - center, axis), -half, half);
            return Distance(point, center + axis * along) <= radius;
        }
        case ColliderShape::Kind::ConvexHull: {
            // Hulls come from a mesh's bounds, so the points' box is the hull.
            if (shape.points.empty()) return false;
            const Vector3 local = transform.InverseTransformPoint(point);
            // Starting from a real point means the box needs no artificial first limits; the empty
            // case has already left.
            Vector3 low = shape.points.front(), high = low;
            for (Vector3 p : shape.points) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            }
            return local.x >= low.x && local.x <= high.x && local.y >= low.y && local.y <= high.y &&
                   local.z >= low.z && local.z <= high.z;
        }
        case ColliderShape::Kind::None:
        case ColliderShape::Kind::TriangleMesh:
            // A surface encloses no volume, so nothing is inside it.
            return false;
    }
    return false;
}

// Slides the controller's shape along the motion and reports the first obstacle; it moves nothing
// itself. The untouched default result comes back when there is no hit, when the controller is not
// in the scene, or when the motion is too short to give a direction.
PhysicsScene::Sweep Scene3D::SweepController(CharacterController& controller, Vector3 from, Vector3 motion) {
    PhysicsScene::Sweep sweep;
    const Entry* found = colliders_.Find(&controller);
    const float length = Magnitude(motion);
    if (!found || !found->btShape || length < 1e-6f) return sweep;
    const Entry& self = *found;
    const auto* shape = dynamic_cast<const btConvexShape*>(self.btShape.get());
    if (!shape) return sweep;
    // The same rotation is used at both ends, so the shape slides without turning.
    const btQuaternion rotation = ToBt(controller.GetTransform().GetRotation());
    const btVector3 direction = ToBt(motion / length);
    const SceneObject& own = controller.GetSceneObject();

    NearestSweep callback;
    // The controller's own object stands in the world where the sweep begins and would stop it at
    // once, so it is left out, as are other colliders on the same object and triggers. A surface
    // exactly parallel to the motion gives a dot product of 0 and does not block, which allows
    // sliding along a floor.
    callback.accepts = [&](const btCollisionObject* object, int child, const btVector3& normal) {
        if (object == self.object.get()) return false;
        const Entry* entry = ColliderAt(object, child);
        if (!entry || entry->trigger || &entry->collider->GetSceneObject() == &own) return false;
        // Surfaces it is already leaving do not hold it back.
        return normal.dot(direction) < 0;
    };
    world_->convexSweepTest(shape, btTransform(rotation, ToBt(from)), btTransform(rotation, ToBt(from + motion)),
                            callback);
    if (!callback.hitObject) return sweep;
    const Entry* hit = ColliderAt(callback.hitObject, callback.hitChild);
    // The share of the motion covered before the hit: 0.25 of a motion of length 2 means contact
    // after 0.5.
    sweep.fraction = callback.m_closestHitFraction;
    sweep.collider = hit->collider;
    sweep.point = FromBt(callback.point);
    sweep.normal = Normalized(FromBt(callback.normal));
    return sweep;
}

}  // namespace engine
