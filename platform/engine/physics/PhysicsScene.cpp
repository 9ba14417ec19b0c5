#include "platform/engine/physics/PhysicsScene.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/core/BehaviourMessage.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/Scene2D.h"
#include "platform/engine/physics/Scene3D.h"

namespace engine {

namespace {

enum class Moment { Enter, Stay, Exit };

struct HookNames {
    const char* collision;
    const char* trigger;
};
// By moment, then 3D or 2D.
constexpr HookNames kHooks[3][2] = {
    {{"OnCollisionEnter", "OnTriggerEnter"}, {"OnCollisionEnter2D", "OnTriggerEnter2D"}},
    {{"OnCollisionStay", "OnTriggerStay"}, {"OnCollisionStay2D", "OnTriggerStay2D"}},
    {{"OnCollisionExit", "OnTriggerExit"}, {"OnCollisionExit2D", "OnTriggerExit2D"}},
};

// The hook reaches the collider's object, and the body's object when that is another one, each
// object's Behaviours taken when its turn comes. prepare() runs before the first call, once an
// object has a Behaviour to call: a side with none gets no record built.
template <class Prepare, class Call>
void SendToSide(const ContactPair::Side& side, const char* hook, Prepare&& prepare, Call&& call) {
    auto send = [&](SceneObject* object) {
        if (!object) return;
        BehaviourTargets targets(*object);
        if (!targets.AnyReceiver()) return;
        prepare();
        targets.Send(hook, call);
    };
    send(side.object.Get());
    send(side.bodyObject.Get());
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// Where one raise builds its records, one side at a time: the contact lists keep their room from
// one pair to the next. A raise from inside a hook has its own.
struct Records {
    Collision record3D;
    Collision2D record2D;
};

// Fills `record` for `self`, naming `other`; `sign` is +1 for side a and -1 for side b, whose
// normals are the mirror of a's.
void Fill(Collision& record, const ContactPair& pair, const ContactPair::Side& self, const ContactPair::Side& other,
          float sign, bool withPoints) {
    record.sceneObject = other.object;
    record.collider = other.collider;
    record.rigidbody = other.body;
    record.relativeVelocity = other.velocity - self.velocity;
    record.impulse = Vector3{};
    record.contacts.clear();
    if (!withPoints) return;
    for (const ContactPair::Point& point : pair.points) {
        const Vector3 normal = point.normal * sign;
        record.contacts.push_back({point.point, normal, point.separation});
        record.impulse += normal * point.normalImpulse;
    }
}

void Fill(Collision2D& record, const ContactPair& pair, const ContactPair::Side& self, const ContactPair::Side& other,
          float sign, bool withPoints) {
    record.sceneObject = other.object;
    record.collider = other.collider;
    record.otherCollider = self.collider;
    record.rigidbody = other.body;
    record.relativeVelocity = Flat(other.velocity - self.velocity);
    record.contacts.clear();
    if (!withPoints) return;
    for (const ContactPair::Point& point : pair.points) {
        record.contacts.push_back({Flat(point.point), Flat(point.normal * sign), point.separation, point.normalImpulse});
    }
}

void Raise(const ContactPair& pair, Moment moment, Records& records) {
    const HookNames& names = kHooks[static_cast<int>(moment)][pair.is2D ? 1 : 0];
    if (pair.trigger) {
        // Read when called: a hook before may have destroyed the other collider.
        auto trigger = [&](const ContactPair::Side& self, const ContactPair::Side& other) {
            SendToSide(self, names.trigger, [] {}, [&](Behaviour& b) {
                Component* collider = other.collider.Get();
                if (pair.is2D) {
                    if (moment == Moment::Enter) b.OnTriggerEnter2D(collider);
                    else if (moment == Moment::Stay) b.OnTriggerStay2D(collider);
                    else b.OnTriggerExit2D(collider);
                } else {
                    if (moment == Moment::Enter) b.OnTriggerEnter(collider);
                    else if (moment == Moment::Stay) b.OnTriggerStay(collider);
                    else b.OnTriggerExit(collider);
                }
            });
        };
        trigger(pair.a, pair.b);
        trigger(pair.b, pair.a);
        return;
    }
    const bool withPoints = moment != Moment::Exit;
    auto collide = [&](const ContactPair::Side& self, const ContactPair::Side& other, float sign) {
        // The record is filled once a Behaviour of the side is to get it.
        bool filled = false;
        if (pair.is2D) {
            Collision2D& record = records.record2D;
            SendToSide(
                self, names.collision,
                [&] {
                    if (!std::exchange(filled, true)) Fill(record, pair, self, other, sign, withPoints);
                },
                [&](Behaviour& b) {
                    if (moment == Moment::Enter) b.OnCollisionEnter2D(record);
                    else if (moment == Moment::Stay) b.OnCollisionStay2D(record);
                    else b.OnCollisionExit2D(record);
                });
        } else {
            Collision& record = records.record3D;
            SendToSide(
                self, names.collision,
                [&] {
                    if (!std::exchange(filled, true)) Fill(record, pair, self, other, sign, withPoints);
                },
                [&](Behaviour& b) {
                    if (moment == Moment::Enter) b.OnCollisionEnter(record);
                    else if (moment == Moment::Stay) b.OnCollisionStay(record);
                    else b.OnCollisionExit(record);
                });
        }
    };
    collide(pair.a, pair.b, 1);
    collide(pair.b, pair.a, -1);
}

bool ByKey(const ContactPair& a, const ContactPair& b) { return a.key < b.key; }

}  // namespace

PhysicsScene::PhysicsScene(World& world)
    : world_(world),
      scene2D_(std::make_unique<Scene2D>([this] { return ++lastSerial_; })) {}

PhysicsScene::~PhysicsScene() = default;

Scene3D& PhysicsScene::Space3D() {
    if (!scene3D_) scene3D_ = std::make_unique<Scene3D>([this] { return ++lastSerial_; });
    return *scene3D_;
}

World::HookId PhysicsScene::Install(World& world) {
    return world.AddPhaseHook(FramePhase::FixedStep, "physics",
                              [&world] { Of(world).Step(world.GetClock().fixedDeltaTime()); });
}

void PhysicsScene::Step(float seconds) {
    Simulate(seconds);
    RaiseContactEvents();
}

void PhysicsScene::Simulate(float seconds) {
    // The 3D scene exists once something joined it: its collision pools take megabytes, which a
    // game without 3D physics should not pay for. Before that, stepping it would change nothing.
    if (scene3D_) scene3D_->SyncTransforms();
    scene2D_->SyncTransforms();
    if (scene3D_) scene3D_->ApplyForces();
    scene2D_->ApplyForces();
    if (scene3D_) scene3D_->Step(seconds);
    scene2D_->Step(seconds);
    if (scene3D_) scene3D_->WriteBack();
    scene2D_->WriteBack();
    auto pairs = std::make_shared<std::vector<ContactPair>>();
    if (scene3D_) scene3D_->CollectContacts(*pairs);
    scene2D_->CollectContacts(*pairs);
    std::sort(pairs->begin(), pairs->end(), ByKey);
    current_ = std::move(pairs);
}

void PhysicsScene::RaiseContactEvents() {
    // Both lists are held here: a hook may step the scene or raise again meanwhile.
    const PairList now = current_;
    const PairList before = std::exchange(raised_, now);
    Records records;
    // Both lists are sorted by key, so one forward walk over the other list finds each match.
    auto matched = [](const std::vector<ContactPair>& in) {
        return [&in, at = in.begin()](const ContactPair& pair) mutable {
            while (at != in.end() && ByKey(*at, pair)) ++at;
            return at != in.end() && !ByKey(pair, *at);
        };
    };
    auto inBefore = matched(*before);
    for (const ContactPair& pair : *now) Raise(pair, inBefore(pair) ? Moment::Stay : Moment::Enter, records);
    auto inNow = matched(*now);
    for (const ContactPair& pair : *before) {
        if (!inNow(pair)) Raise(pair, Moment::Exit, records);
    }
}

// --- queries ---

void PhysicsScene::SyncTransforms() {
    if (scene3D_) scene3D_->SyncTransforms();
    scene2D_->SyncTransforms();
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return Raycast(ray, maxDistance, layerMask, queriesHitTriggers_);
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    if (scene3D_) scene3D_->SyncTransforms();
    return RaycastSynced(ray, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> PhysicsScene::RaycastSynced(const Ray& ray, float maxDistance, int layerMask,
                                                      bool hitTriggers) {
    if (!scene3D_) return std::nullopt;  // nothing to hit
    return scene3D_->Raycast(ray, maxDistance, layerMask, hitTriggers);
}

Collider2D* PhysicsScene::OverlapPoint(Vector2 point, int layerMask) {
    return scene2D_->OverlapPoint(point, layerMask, queriesHitTriggers_);
}

bool PhysicsScene::OverlapPoint(const Collider2D& collider, Vector2 point) {
    return scene2D_->OverlapPoint(collider, point);
}

bool PhysicsScene::ContainsPoint(const Collider& collider, Vector3 point) {
    return Space3D().ContainsPoint(collider, point);
}

PhysicsScene::Sweep PhysicsScene::SweepController(CharacterController& controller, Vector3 from, Vector3 motion) {
    return Space3D().SweepController(controller, from, motion);
}

// --- joining and leaving ---

void PhysicsScene::Add(Collider& collider) { Space3D().Add(collider); }
void PhysicsScene::Remove(Collider& collider) { Space3D().Remove(collider); }
void PhysicsScene::Rebuild(Collider& collider) { Space3D().Rebuild(collider); }
void PhysicsScene::Add(Rigidbody& body) { Space3D().Add(body); }
void PhysicsScene::Remove(Rigidbody& body) { Space3D().Remove(body); }
void PhysicsScene::Update(Rigidbody& body) { Space3D().Update(body); }
void PhysicsScene::Add(Collider2D& collider) { scene2D_->Add(collider); }
void PhysicsScene::Remove(Collider2D& collider) { scene2D_->Remove(collider); }
void PhysicsScene::Rebuild(Collider2D& collider) { scene2D_->Rebuild(collider); }
void PhysicsScene::Add(Rigidbody2D& body) { scene2D_->Add(body); }
void PhysicsScene::Remove(Rigidbody2D& body) { scene2D_->Remove(body); }
void PhysicsScene::Update(Rigidbody2D& body) { scene2D_->Update(body); }

}  // namespace engine
