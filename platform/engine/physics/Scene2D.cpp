/*
 * Runs Box2D for one world: it turns colliders into fixtures and rigid bodies into b2Body objects,
 * keeps them in step with the transforms, and reads touching shapes back as ContactPairs. A
 * collider at or below a joined body puts its fixture on that body; one without gets a static
 * b2Body of its own. Over a step, SyncTransforms and ApplyForces feed the engine, Step advances
 * it, WriteBack copies the result into the transforms and CollectContacts gathers the pairs.
 * WriteBack also renews the transform snapshots that syncing compares with, so the engine's own
 * moves are not taken for a script's.
 */
#include "platform/engine/physics/Scene2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// In world units, and radians for the angle below. Differences up to these count as no move, so
// rounding in the transform math does not rebuild fixtures or wake bodies.
constexpr float kSamePosition = 1e-5f;
constexpr float kSameAngle = 1e-5f;
// A scale of 0 counts as this, which keeps the radius of a circle above zero as long as its own
// radius is.
constexpr float kMinScale = 1e-4f;
// The engine refuses shapes without area; a degenerate one becomes a box of this half size.
constexpr float kMinHalfSize = 1e-3f;
// The solver's passes per step: more of them make stacks and contacts firmer, at more cost.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
// Counterclockwise for a positive angle: (1, 0) turned by pi/2 gives (0, 1).
Vector2 Rotate(Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// a - b, turned into (-pi, pi].
float Turn(float a, float b) { return std::remainder(a - b, 2 * b2_pi); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A scale that is not a number counts as 1: the engine aborts on shapes made of such values.
float ShapeScale(float s) { return std::isfinite(s) ? std::max(std::fabs(s), kMinScale) : 1.0f; }

// Signs are dropped, so extents stay positive: a scale of (-2, 3) builds the shape as (2, 3) does.
Vector2 AbsScale(const Transform& transform) {
    const Vector3 s = transform.GetLossyScale();
    return {ShapeScale(s.x), ShapeScale(s.y)};
}

// The turn of the object's x axis in the plane, in radians.
float AngleOf(const Transform& transform) {
    const Vector3 right = transform.GetRotation() * kVector3Right;
    return std::atan2(right.y, right.x);
}

// A layer outside 0..31 matches no mask and is turned away before the shift, which would be
// undefined for it. With the mask ~(1 << 2), layer 2 fails and layer 3 passes.
bool OnLayer(const Component& component, int layerMask) {
    const int layer = component.GetSceneObject().GetLayer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

// Twice the signed area of the triangle o, a, b: above 0 when the path turns left at a, 0 when the
// three lie on a line. For (0, 0), (1, 0), (1, 1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The area of the points' convex hull once points the engine would merge are merged: the engine
// aborts on a polygon whose hull has no area, so such a polygon never reaches it.
float HullArea(std::vector<Vector2> points) {
    // The distance b2PolygonShape::Set welds at; with another one here, this test and the engine
    // could disagree about the same outline.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vector2> unique;
    for (Vector2 p : points) {
        const bool close = std::any_of(unique.begin(), unique.end(), [&](Vector2 q) {
            return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) < weld * weld;
        });
        if (!close) unique.push_back(p);
    }
    // This also keeps unique.size() - 1 below from wrapping round on an empty list.
    if (unique.size() < 3) return 0;
    // A monotone chain: over points sorted left to right, the first pass builds the lower hull and
    // the second the upper one. The inner loops drop points where the path turns right or runs
    // straight.
    std::sort(unique.begin(), unique.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(2 * unique.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The last point already ends the lower hull, so the walk starts one before it, and the limit
    // k + 1 keeps this pass from popping that hull. It ends on the first point again, which closes
    // the outline.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    float area = 0;
    // The shoelace sum; the repeated first point makes a wraparound needless. For a unit square
    // the terms add up to 2, which the next line halves to 1.
    for (std::size_t i = 0; i + 1 < k; ++i) area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    return std::fabs(area) / 2;
}

}  // namespace

Scene2D::Scene2D(std::function<std::uint32_t()> nextSerial)
    : nextSerial_(std::move(nextSerial)), world_(std::make_unique<b2World>(b2Vec2(0, PhysicsScene::kGravity))) {}

Scene2D::~Scene2D() = default;  // the engine's world frees its bodies and fixtures

// --- joining and leaving ---

Scene2D::Body* Scene2D::BodyFor(const Collider2D& collider) const {
    // Walks up from the collider's own object, so the nearest body wins. A Rigidbody2D that is not
    // in bodies_, such as one not yet awake, is passed over; nullptr means the collider stands
    // alone.
    for (const Transform* at = &collider.GetTransform(); at; at = at->GetParent()) {
        for (Rigidbody2D* rigidbody : at->GetSceneObject().GetComponents<Rigidbody2D>()) {
            if (auto found = bodies_.find(rigidbody); found != bodies_.end()) return found->second.get();
        }
    }
    return nullptr;
}

Scene2D::Pose Scene2D::EntryPose(const Entry& entry) const {
    const Transform& transform = entry.collider->GetTransform();
    const Vector3 position = transform.GetPosition();
    return {{position.x, position.y}, AngleOf(transform)};
}

void Scene2D::Add(Collider2D& collider) {
    Entry* added = colliders_.Add(collider);
    if (!added) return;
    Entry& entry = *added;
    entry.collider = &collider;
    // PairFor and OverlapPoint order colliders by this. A Rebuild keeps the entry and so the
    // serial: a changed shape does not lose its place.
    entry.serial = nextSerial_();
    entry.body = BodyFor(collider);
    Attach(entry);
}

void Scene2D::Remove(Collider2D& collider) {
    Entry* entry = colliders_.Find(&collider);
    if (!entry) return;
    // Detach comes before Erase, since the fixture and the body's child list both point to the
    // entry.
    Detach(*entry);
    colliders_.Erase(&collider);
}

void Scene2D::Rebuild(Collider2D& collider) {
    Entry* entry = colliders_.Find(&collider);
    if (!entry) return;
    // Detach leaves entry.body as it is, so Attach puts the new fixture on the same body, with
    // shape, trigger flag and scale read afresh.
    Detach(*entry);
    Attach(*entry);
}

// Builds the collider's shape in the space of the body `on`, where `within` is the collider's
// pose. Offset and points are scaled, then turned, then moved: an offset of (1, 0) at scale 2,
// with a quarter turn and the position (5, 0), lands at (5, 2).
void Scene2D::MakeFixture(Entry& entry, b2Body& on, Pose within) {
    if (!Finite(within.position) || !std::isfinite(within.angle)) within = {};
    entry.trigger = entry.collider->IsTrigger();
    entry.shape = entry.collider->Shape();
    // Taken together with the build, so SyncEntry acts only on changes made to the transform after
    // it.
    WatchOf(entry).seen.Take();
    entry.builtScale = AbsScale(entry.collider->GetTransform());
    const Vector2 scale = entry.builtScale;
    const Collider2DShape& shape = entry.shape;
    auto place = [&](Vector2 local) {
        return within.position + Rotate({(shape.offset.x + local.x) * scale.x, (shape.offset.y + local.y) * scale.y},
                                        within.angle);
    };

    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* made = &polygon;
    switch (shape.kind) {
        case Collider2DShape::Kind::Box:
            // SetAsBox takes half extents: a size of 2 at scale 3 gives 3.
            polygon.SetAsBox(std::max(shape.size.x * scale.x / 2, kMinHalfSize),
                             std::max(shape.size.y * scale.y / 2, kMinHalfSize), ToB2(place({0, 0})), within.angle);
            break;
        case Collider2DShape::Kind::Circle:
            circle.m_p = ToB2(place({0, 0}));
            // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale
            // (2, 3) gives 1.5.
            circle.m_radius = shape.radius * std::max(scale.x, scale.y);
            made = &circle;
            break;
        case Collider2DShape::Kind::Polygon: {
            std::vector<Vector2> placed;
            for (Vector2 point : shape.points) placed.push_back(place(point));
            // Outlines with too few or too many points, or with next to no area, become the tiny
            // box below. Of the others Set keeps the convex hull, so a dent in the outline is
            // filled.
            if (placed.size() >= 3 && placed.size() <= b2_maxPolygonVertices && HullArea(placed) > 1e-6f) {
                std::vector<b2Vec2> vertices;
                for (Vector2 point : placed) vertices.push_back(ToB2(point));
                polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
            } else {
                polygon.SetAsBox(kMinHalfSize, kMinHalfSize, ToB2(place({0, 0})), 0);
            }
            break;
        }
    }
    b2FixtureDef def;
    def.shape = made;
    // At density 1 a fixture's mass equals its area; UpdateMass then scales the total to the
    // body's mass.
    def.density = 1;
    def.friction = 0.4f;
    // A sensor reports overlaps but pushes nothing.
    def.isSensor = entry.trigger;
    // EntryOf reads this back, so an entry must keep its address as long as its fixture lives.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
    entry.fixture = on.CreateFixture(&def);
    // The pose SyncEntry later compares with: relative to the body here, while Attach replaces it
    // with the world pose for a collider that stands alone.
    entry.placed = within;
}

void Scene2D::Attach(Entry& entry) {
    if (entry.body) {
        Body& body = *entry.body;
        const Pose bodyPose{FromB2(body.body->GetPosition()), body.body->GetAngle()};
        const Pose pose = EntryPose(entry);
        // Undoing the body's turn brings the world pose into its space: for a body at (1, 0)
        // turned by pi/2, a collider at (1, 2) sits at (2, 0).
        MakeFixture(entry, *body.body,
                    {Rotate(pose.position - bodyPose.position, -bodyPose.angle), Turn(pose.angle, bodyPose.angle)});
        body.children.push_back(&entry);
        // CreateFixture recomputes the body's mass from the densities, so the mass set on the
        // Rigidbody2D has to be put back.
        UpdateMass(body);
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    const Pose pose = EntryPose(entry);
    // Box2D asserts on a body whose position or angle is not finite; such a collider starts at the
    // origin instead.
    if (Finite(pose.position) && std::isfinite(pose.angle)) {
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
    }
    entry.own = world_->CreateBody(&def);
    MakeFixture(entry, *entry.own, {});
    entry.placed = pose;
}

void Scene2D::Detach(Entry& entry) {
    if (entry.body) {
        Body& body = *entry.body;
        if (entry.fixture) body.body->DestroyFixture(entry.fixture);
        std::erase(body.children, &entry);
        UpdateMass(body);
    } else if (entry.own) {
        world_->DestroyBody(entry.own);
        entry.own = nullptr;
    }
    entry.fixture = nullptr;
    // A sleeping body is not simulated, so one that rested on the removed shape has to be woken to
    // fall.
    WakeAll();
}

void Scene2D::Add(Rigidbody2D& rigidbody) {
    if (bodies_.count(&rigidbody)) return;
    auto made = std::make_unique<Body>();
    Body& body = *made;
    body.rigidbody = &rigidbody;
    const Transform& transform = rigidbody.GetTransform();
    body.seen.transform = &transform;
    body.seen.Take();
    const Pose pose{{body.seen.position.x, body.seen.position.y}, AngleOf(transform)};
    b2BodyDef def;
    def.type = rigidbody.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (Finite(pose.position) && std::isfinite(pose.angle)) {
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
    }
    def.linearVelocity = ToB2(rigidbody.GetVelocity());
    // CreateBody takes the velocity from the definition, so nothing is left for Update to copy.
    rigidbody.velocitySet_ = false;
    def.gravityScale = rigidbody.GetGravityScale();
    def.enabled = rigidbody.GetSceneObject().IsActiveInHierarchy();
    body.body = world_->CreateBody(&def);
    // Must come before the loop below, because BodyFor finds only bodies in this map.
    bodies_.emplace(&rigidbody, std::move(made));
    bodyOrder_.push_back(&body);
    // Colliders may have joined first, alone or on a body higher up. Those whose nearest body is
    // now this one move over; those under a deeper body stay with it.
    for (Collider2D* collider : rigidbody.GetSceneObject().GetComponentsInChildren<Collider2D>(true)) {
        Entry* entry = colliders_.Find(collider);
        if (!entry) continue;
        if (BodyFor(*entry->collider) != &body) continue;
        Detach(*entry);
        entry->body = &body;
        Attach(*entry);
    }
    UpdateMass(body);
}

void Scene2D::Remove(Rigidbody2D& rigidbody) {
    auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end()) return;
    std::unique_ptr<Body> body = std::move(found->second);
    // Erased before the children look for a new body, so BodyFor passes this one over and finds
    // the next one up, or none.
    bodies_.erase(found);
    std::erase(bodyOrder_, body.get());
    world_->DestroyBody(body->body);  // with its fixtures
    for (Entry* entry : body->children) {
        // DestroyBody has already freed the fixture, so the pointer is only cleared; going through
        // Detach would destroy it a second time.
        entry->fixture = nullptr;
        entry->body = BodyFor(*entry->collider);
        Attach(*entry);
    }
    WakeAll();
}

void Scene2D::Update(Rigidbody2D& rigidbody) {
    auto found = bodies_.find(&rigidbody);
    if (found == bodies_.end()) return;
    Body& body = *found->second;
    body.body->SetType(rigidbody.IsKinematic() ? b2_kinematicBody : b2_dynamicBody);
    body.body->SetGravityScale(rigidbody.GetGravityScale());
    // Follows SetType, which recomputes the mass from the fixtures when the type changes.
    UpdateMass(body);
    if (rigidbody.velocitySet_) {
        body.body->SetLinearVelocity(ToB2(rigidbody.velocity_));
        rigidbody.velocitySet_ = false;
    }
    // Asleep, the body would not react to a new gravity scale.
    body.body->SetAwake(true);
}

void Scene2D::UpdateMass(Body& body) {
    if (body.body->GetType() != b2_dynamicBody) return;
    // Sums mass, center and inertia from the fixtures anew, so a repeated call does not scale
    // numbers that were scaled before. Triggers count too, as they have the same density.
    body.body->ResetMassData();
    b2MassData data;
    body.body->GetMassData(&data);
    const float mass = body.rigidbody->GetMass();
    // The fixtures' shares of the mass stay; only the total becomes the body's mass. Without a
    // shape with area, a unit disc's inertia stands in.
    if (data.mass > 0) {
        // For a given shape, inertia grows in step with mass: fixtures with an area of 4 have mass
        // 4, so a body mass of 2 halves it.
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0.5f * mass;
    }
    data.mass = mass;
    body.body->SetMassData(&data);
}

void Scene2D::WakeAll() {
    for (Body* body : bodyOrder_) body->body->SetAwake(true);
}

// --- placing ---

void Scene2D::SyncEntry(Watch& watch) {
    TransformWatch now;
    if (!watch.seen.Moved(now)) return;
    Entry& entry = *watch.entry;
    // A new scale changes the shape itself, so the fixture is built anew; MakeFixture then takes
    // the new snapshot.
    if (now.scale != watch.seen.scale) {
        Rebuild(*entry.collider);
        return;
    }
    watch.seen = now;
    // On its body's own object, a collider keeps its place in the body.
    if (entry.body && &entry.collider->GetSceneObject() == &entry.body->rigidbody->GetSceneObject()) return;
    const Pose pose = EntryPose(entry);
    if (!Finite(pose.position) || !std::isfinite(pose.angle)) return;
    if (entry.body) {
        const b2Body& on = *entry.body->body;
        const Pose within{Rotate(pose.position - FromB2(on.GetPosition()), -on.GetAngle()),
                          Turn(pose.angle, on.GetAngle())};
        // When the body moves, a collider on a child object moves with it but keeps its pose
        // within the body. Only a change of that pose needs a new fixture.
        if (Magnitude(within.position - entry.placed.position) <= kSamePosition &&
            std::fabs(Turn(within.angle, entry.placed.angle)) <= kSameAngle) {
            return;
        }
        Rebuild(*entry.collider);
        return;
    }
    if (Magnitude(pose.position - entry.placed.position) <= kSamePosition &&
        std::fabs(Turn(pose.angle, entry.placed.angle)) <= kSameAngle) {
        return;
    }
    entry.own->SetTransform(ToB2(pose.position), pose.angle);
    entry.placed = pose;
    // SetTransform wakes no other body, so those asleep on a moved static collider would stay
    // hanging in the air.
    WakeAll();
}

void Scene2D::SyncBody(Body& body) {
    const bool active = body.rigidbody->GetSceneObject().IsActiveInHierarchy();
    if (active != body.body->IsEnabled()) body.body->SetEnabled(active);
    // The snapshot is left old here, so a move made while the object is inactive is taken over
    // once it is active again.
    if (!active) return;
    TransformWatch now;
    if (!body.seen.Moved(now)) return;
    body.seen = now;
    const Pose pose{{now.position.x, now.position.y}, AngleOf(*now.transform)};
    if (!Finite(pose.position) || !std::isfinite(pose.angle)) return;
    // This is a jump, not a motion: the body keeps its velocity and touches nothing in between.
    body.body->SetTransform(ToB2(pose.position), pose.angle);
    body.body->SetAwake(true);
}

void Scene2D::SyncTransforms() {
    // Bodies go first, because SyncEntry measures a child collider against its body's place in the
    // engine. Against an old place, the children of a moved body would seem shifted and be
    // rebuilt.
    for (Body* body : bodyOrder_) SyncBody(*body);
    // A rebuild replaces an entry's fixture, never the entry or the list.
    SweepWatches(colliders_.Watches(), [this](Watch& watch) { SyncEntry(watch); });
}

void Scene2D::ApplyForces() {
    for (Body* body : bodyOrder_) {
        Rigidbody2D& rb = *body->rigidbody;
        const Vector2 force = rb.pendingForce_, impulse = rb.pendingImpulse_;
        // Cleared before the checks, so forces on a kinematic or disabled body are dropped and do
        // not pile up until it turns dynamic.
        rb.pendingForce_ = rb.pendingImpulse_ = Vector2{};
        if (rb.IsKinematic() || !body->body->IsEnabled()) continue;
        // Zero is skipped because the call wakes the body, and none could then stay asleep. On a
        // mass of 2, a force of 6 over a step of 0.02 adds a speed of 0.06, while an impulse of 6
        // adds 3 at once.
        if (!(force == Vector2{})) body->body->ApplyForceToCenter(ToB2(force), true);
        if (!(impulse == Vector2{})) body->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    }
}

void Scene2D::Step(float seconds) { world_->Step(seconds, kVelocityIterations, kPositionIterations); }

void Scene2D::WriteBack() {
    for (Body* body : bodyOrder_) {
        b2Body& b2 = *body->body;
        if (!b2.IsEnabled()) continue;
        // Read before the sleep check, so a body that has just fallen asleep reports its zero
        // velocity and not its last one.
        body->rigidbody->velocity_ = FromB2(b2.GetLinearVelocity());
        if (!b2.IsAwake()) continue;
        Transform& transform = body->rigidbody->GetTransform();
        const Vector3 old = transform.GetPosition();
        const float turn = Turn(b2.GetAngle(), AngleOf(transform));
        transform.SetPosition({b2.GetPosition().x, b2.GetPosition().y, old.z});
        // Only the turn about z is the engine's; any tilt of the object stays.
        if (std::fabs(turn) > kSameAngle) {
            // Multiplied from the left, the turn is about the world's z axis. Only the difference
            // is applied: with the engine at 100 degrees and the object at 90, it turns by 10.
            transform.SetRotation(AngleAxis(turn * 180.0f / b2_pi, {0, 0, 1}) * transform.GetRotation());
        }
        // Taken after the writes; otherwise the next SyncBody would see them as a script's move,
        // and set and wake the body each time.
        body->seen.Take();
        // Colliders on the body's own object watch this transform and keep their place in the
        // body: taken as written, the next sweep passes them by.
        const SceneObject& own = body->rigidbody->GetSceneObject();
        for (Entry* child : body->children) {
            if (&child->collider->GetSceneObject() == &own) WatchOf(*child).seen = body->seen;
        }
    }
}

// --- contacts ---

Scene2D::Entry* Scene2D::EntryOf(const b2Fixture* fixture) const {
    // The engine reads its user data only through a non-const fixture.
    return reinterpret_cast<Entry*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

ContactPair::Side Scene2D::SideOf(const Entry& entry) const {
    ContactPair::Side side;
    side.collider = entry.collider;
    side.object = &entry.collider->GetSceneObject();
    if (entry.body) {
        Rigidbody2D* rigidbody = entry.body->rigidbody;
        side.body = rigidbody;
        // Stays null when the collider is on the body's own object, so that object is not named
        // twice.
        if (&rigidbody->GetSceneObject() != side.object.Get()) side.bodyObject = &rigidbody->GetSceneObject();
        const b2Vec2 velocity = entry.body->body->GetLinearVelocity();
        side.velocity = {velocity.x, velocity.y, 0};
    }
    return side;
}

ContactPair& Scene2D::PairFor(std::unordered_map<std::uint64_t, ContactPair>& pairs, const Entry& a, const Entry& b,
                              bool& swapped) {
    // The lower serial becomes side a, whichever way round the fixtures come, so a pair has the
    // same key at each step. With serials 7 and 3 the sides swap, and 3 is side a.
    swapped = b.serial < a.serial;
    const Entry& low = swapped ? b : a;
    const Entry& high = swapped ? a : b;
    const std::uint64_t key = ContactPair::KeyOf(low.serial, high.serial);
    auto [found, added] = pairs.try_emplace(key);
    if (added) {
        found->second.key = key;
        found->second.is2D = true;
        found->second.trigger = low.trigger || high.trigger;
        found->second.a = SideOf(low);
        found->second.b = SideOf(high);
    }
    return found->second;
}

// `swapped` says that fixtureA is side b. The stored normal points toward side a: with a to the
// left of b, it is (-1, 0).
void Scene2D::AddPoints(ContactPair& pair, bool swapped, const b2Manifold& manifold, const b2Fixture& fixtureA,
                        const b2Fixture& fixtureB) {
    b2WorldManifold world;
    world.Initialize(&manifold, fixtureA.GetBody()->GetTransform(), fixtureA.GetShape()->m_radius,
                     fixtureB.GetBody()->GetTransform(), fixtureB.GetShape()->m_radius);
    // The engine's normal points from fixture A toward fixture B; side a is A unless swapped.
    const b2Vec2 normal = swapped ? world.normal : -world.normal;
    for (int32 i = 0; i < manifold.pointCount; ++i) {
        pair.points.push_back({{world.points[i].x, world.points[i].y, 0},
                               {normal.x, normal.y, 0},
                               world.separations[i],
                               manifold.points[i].normalImpulse});
    }
}

// Box2D makes contacts only where a dynamic body takes part, so a kinematic body against a static
// or another kinematic one would go unnoticed. These pairs are found here with a box query and an
// exact overlap test.
void Scene2D::CollectKinematicPairs(std::unordered_map<std::uint64_t, ContactPair>& pairs) {
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            found.push_back(fixture);
            // Returning false would end the query at the first fixture.
            return true;
        }
    };
    for (Body* body : bodyOrder_) {
        if (body->body->GetType() != b2_kinematicBody || !body->body->IsEnabled()) continue;
        for (Entry* entry : body->children) {
            b2Fixture& mine = *entry->fixture;
            Query query;
            world_->QueryAABB(&query, mine.GetAABB(0));
            for (b2Fixture* other : query.found) {
                // Pairs with a dynamic body are the engine's own.
                if (other->GetBody() == body->body || other->GetBody()->GetType() == b2_dynamicBody) continue;
                // The query goes by the broad phase's enlarged boxes, so it also reports shapes
                // that do not touch.
                if (!b2TestOverlap(mine.GetShape(), 0, other->GetShape(), 0, body->body->GetTransform(),
                                   other->GetBody()->GetTransform())) {
                    continue;
                }
                bool swapped = false;
                ContactPair& pair = PairFor(pairs, *entry, *EntryOf(other), swapped);
                // Two kinematic bodies find each other from both sides; the second time, the pair
                // already has its points. A trigger pair carries none.
                if (pair.trigger || !pair.points.empty()) continue;
                b2Manifold manifold;
                manifold.pointCount = 0;
                const b2Shape* a = mine.GetShape();
                const b2Shape* b = other->GetShape();
                const b2Transform& xfA = body->body->GetTransform();
                const b2Transform& xfB = other->GetBody()->GetTransform();
                const bool aCircle = a->GetType() == b2Shape::e_circle, bCircle = b->GetType() == b2Shape::e_circle;
                if (aCircle && bCircle) {
                    b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(a), xfA,
                                     static_cast<const b2CircleShape*>(b), xfB);
                    AddPoints(pair, swapped, manifold, mine, *other);
                } else if (!aCircle && bCircle) {
                    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(a), xfA,
                                              static_cast<const b2CircleShape*>(b), xfB);
                    AddPoints(pair, swapped, manifold, mine, *other);
                } else if (aCircle) {
                    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(b), xfB,
                                              static_cast<const b2CircleShape*>(a), xfA);
                    // Box2D tests a polygon against a circle only in that order, so the fixtures
                    // change places here and `swapped` is turned round with them.
                    AddPoints(pair, !swapped, manifold, *other, mine);
                } else {
                    b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(a), xfA,
                                      static_cast<const b2PolygonShape*>(b), xfB);
                    AddPoints(pair, swapped, manifold, mine, *other);
                }
            }
        }
    }
}

void Scene2D::CollectContacts(std::vector<ContactPair>& out) {
    std::unordered_map<std::uint64_t, ContactPair> pairs;
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // The list also holds pairs whose boxes overlap while their shapes are apart.
        if (!contact->IsTouching()) continue;
        b2Fixture& fixtureA = *contact->GetFixtureA();
        b2Fixture& fixtureB = *contact->GetFixtureB();
        bool swapped = false;
        ContactPair& pair = PairFor(pairs, *EntryOf(&fixtureA), *EntryOf(&fixtureB), swapped);
        if (!pair.trigger) AddPoints(pair, swapped, *contact->GetManifold(), fixtureA, fixtureB);
    }
    CollectKinematicPairs(pairs);
    // The map has no fixed order, so neither has what is added to `out`.
    for (auto& [key, pair] : pairs) out.push_back(std::move(pair));
}

// --- queries ---

bool Scene2D::OverlapPoint(const Collider2D& collider, Vector2 point) {
    Entry* found = colliders_.Find(&collider);
    if (!found) return false;
    Entry& entry = *found;
    // Only this collider and its body are synced, the body first as in SyncTransforms.
    if (entry.body) SyncBody(*entry.body);
    SyncEntry(WatchOf(entry));
    return entry.fixture && entry.fixture->TestPoint(ToB2(point));
}

Collider2D* Scene2D::OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) {
    SyncTransforms();
    const Entry* first = nullptr;
    for (const Watch& watch : colliders_.Watches()) {
        const Entry* entry = watch.entry;
        if (!entry->fixture || (entry->trigger && !hitTriggers) || !OnLayer(*entry->collider, layerMask)) continue;
        // The lowest serial wins whatever the list's order, and a later joiner is skipped before
        // the point test.
        if (first && first->serial < entry->serial) continue;
        if (entry->fixture->TestPoint(ToB2(point))) first = entry;
    }
    return first ? first->collider : nullptr;
}

}  // namespace engine
