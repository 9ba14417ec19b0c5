/*
 * Keeps a world's objects in one store and carries out their creation, lookup, activation and
 * destruction. State flags change before the hooks that report them, so a hook that calls back in
 * meets settled state. Activation runs through RefreshActivation to SyncEnabled, which pairs
 * OnEnable with OnDisable and feeds the start queue. Deferred destroys wait in pendingDestroys_,
 * then take the same path as immediate ones. Destroyed objects and components move to the dead
 * lists instead of being freed at once, so raw pointers held by loops further up the stack stay
 * usable while hooks run.
 */
#include "platform/engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<World*> currentWorld{nullptr};

// Appends the object before its children, depth first. DestroyObjectNow relies on this order to
// run the hooks of parents first.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectTree(child->GetSceneObject(), out);
}

// Copies the component pointers, so a loop that runs hooks is not disturbed when a hook adds or
// removes components on the same object.
std::vector<Component*> ComponentsOf(const SceneObject& object) {
    std::vector<Component*> list;
    list.reserve(object.GetComponentCount());
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) list.push_back(&object.GetComponentAt(i));
    return list;
}

SceneObject* FindActiveByName(Transform& at, std::string_view name) {
    SceneObject& object = at.GetSceneObject();
    // An inactive object ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy.
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (object.GetName() == name) return &object;
    for (Transform* child : at.Children()) {
        if (SceneObject* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}

// Matches `first` against this object and leaves `rest` to Transform::Find. With `anywhere` false
// only the given transform may match `first`; with it true the descendants are tried as well.
SceneObject* FindActiveByPath(Transform& at, std::string_view first, std::string_view rest, bool anywhere) {
    SceneObject& object = at.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (object.GetName() == first) {
        Transform* found = rest.empty() ? &at : at.Find(rest);
        // A failed match of the rest does not end the search: for "a/b", an "a" without a "b" is
        // passed over and a later "a" can still match.
        if (found && found->GetSceneObject().IsActiveInHierarchy()) return &found->GetSceneObject();
    }
    if (!anywhere) return nullptr;
    for (Transform* child : at.Children()) {
        if (SceneObject* found = FindActiveByPath(*child, first, rest, true)) return found;
    }
    return nullptr;
}

void CollectWithTag(Transform& at, std::string_view tag, std::vector<SceneObject*>& out) {
    SceneObject& object = at.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return;
    if (object.CompareTag(tag)) out.push_back(&object);
    for (Transform* child : at.Children()) CollectWithTag(*child, tag, out);
}

// What may be destroyed: exactly one of the two is set.
struct DestroyTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;

    World& GetWorld() const { return object ? object->GetWorld() : component->GetWorld(); }
};

DestroyTarget DestroyTargetOf(Object& object) {
    if (auto* scene = dynamic_cast<SceneObject*>(&object)) return {scene, nullptr};
    if (auto* component = dynamic_cast<Component*>(&object)) return {nullptr, component};
    throw std::invalid_argument("cannot destroy '" + object.GetName() + "': not a scene object or component");
}

// Worlds are compared by address. The check comes before anything is queued or destroyed, so a
// refused call leaves both worlds unchanged.
DestroyTarget DestroyTargetIn(const World& world, Object& object) {
    const DestroyTarget target = DestroyTargetOf(object);
    if (&target.GetWorld() != &world) {
        throw std::invalid_argument(target.object ? "'" + target.object->GetName() + "' belongs to another world"
                                                  : "the component of '" + target.component->GetName() +
                                                        "' belongs to another world");
    }
    return target;
}

// A Transform lives exactly as long as its object.
void RejectTransform(const Component& component) {
    if (dynamic_cast<const Transform*>(&component)) {
        throw std::invalid_argument("cannot destroy the Transform of '" + component.GetName() +
                                    "'; destroy the object instead");
    }
}
}  // namespace

// --- current world ---

World& World::Current() {
    World* world = currentWorld.load();
    if (!world) throw std::logic_error("there is no current world: create an engine::World first");
    return *world;
}

World* World::TryCurrent() { return currentWorld.load(); }
void World::SetCurrent(World* world) { currentWorld.store(world); }

// The newest world becomes current even while an older one is still alive.
World::World() : routines_(*this) { SetCurrent(this); }

World::~World() {
    // As at quit: every object goes with its OnDisable and OnDestroy hooks.
    shuttingDown_ = true;
    while (!roots_.empty()) DestroyObjectNow(roots_.front()->GetSceneObject());
    // Routines stop only after the objects' hooks have run. The dead lists are then emptied before
    // the extensions, so an extension still exists while the objects that may use it are freed.
    routines_.StopEverything();
    deadComponents_.clear();
    deadObjects_.clear();
    extensions_.clear();
    World* self = this;
    // Clears the current world only if it is still this one; a world made current later stays so.
    // The exchange needs a variable it can write to, hence `self`.
    currentWorld.compare_exchange_strong(self, nullptr);
}

// --- objects ---

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    if (shuttingDown_) throw std::logic_error("cannot create '" + name + "': the world is shutting down");
    if (parent) {
        if (&parent->GetWorld() != this) {
            throw std::invalid_argument("cannot create '" + name + "' under an object of another world");
        }
        if (parent->GetSceneObject().IsBeingDestroyed() || parent->IsDestroyed()) {
            throw std::logic_error("cannot create '" + name + "' under '" + parent->GetSceneObject().GetName() +
                                   "': it is being destroyed");
        }
    }
    std::unique_ptr<SceneObject> object(new SceneObject(*this, name));
    // The Transform is wired up by hand instead of through Attach. It is marked awake directly, so
    // its Awake is not called and a later activation will not call it either.
    auto transform = std::make_unique<Transform>();
    transform->sceneObject_ = object.get();
    transform->awake_ = true;
    transform->SetName(name);
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    // The index must be read before the push: it is the place the object is about to take, and
    // DestroyObjectNow uses it to remove the object without a search.
    object->storeIndex_ = objects_.size();
    SceneObject* created = object.get();
    objects_.push_back(std::move(object));
    // A new object enters the root list even when it has a parent, because Reparent first removes
    // the child from the list it is in.
    roots_.push_back(created->transform_);
    if (parent) {
        Reparent(*created->transform_, parent);
        // Under an inactive parent the object starts inactive too. The flag can be set without
        // RefreshActivation, as there is no component yet with a hook to run.
        created->activeInHierarchy_ = parent->GetSceneObject().activeInHierarchy_;
    }
    return created;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (Transform* root : roots_) {
            if (SceneObject* found = FindActiveByName(*root, nameOrPath)) return found;
        }
        return nullptr;
    }
    // A slash was found above, so the text is not empty and front() is valid.
    const bool anchored = nameOrPath.front() == '/';
    std::string_view path = anchored ? nameOrPath.substr(1) : nameOrPath;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "/a/b/c" gives first "a" and rest "b/c", tried at roots only; "a/b/c" gives the same two
    // parts but may start at any depth. An empty rest means the first name is the whole path.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* root : roots_) {
        if (SceneObject* found = FindActiveByPath(*root, first, rest, !anchored)) return found;
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    // Results follow the order of the roots, depth first within each, so FindWithTag returns the
    // first match in that order.
    for (Transform* root : roots_) CollectWithTag(*root, tag, found);
    return found;
}

std::vector<SceneObject*> World::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* root : roots_) roots.push_back(&root->GetSceneObject());
    return roots;
}

// --- lifecycle ---

Component* World::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("cannot add an empty component to '" + object.GetName() + "'");
    if (object.beingDestroyed_ || object.IsDestroyed()) {
        throw std::logic_error("cannot add " + std::string(component->TypeName()) + " to '" + object.GetName() +
                               "': it is being destroyed");
    }
    if (component->sceneObject_) throw std::logic_error("the component is already on an object");
    // The raw pointer is taken before ownership moves into the object's list; the rest of the
    // method works through it.
    Component* added = component.get();
    added->sceneObject_ = &object;
    added->SetName(object.GetName());
    object.components_.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(added);
    if (behaviour) {
        // The slot is the behaviour's index in behaviours_, and it must be taken before the push.
        // Slots only grow here, so appending them keeps the hook lists ascending.
        const auto slot = static_cast<std::uint32_t>(behaviours_.size());
        behaviour->slot_ = slot;
        behaviours_.push_back({behaviour, false});
        // A behaviour joins all three frame lists at first. Where DirectCall gives no call, it is
        // counted as unprobed, so a pass over that list knows it must still check for an override.
        for (std::size_t list = 0; list < hookUsers_.size(); ++list) {
            const auto direct = behaviour->DirectCall(static_cast<Behaviour::FrameHook>(list));
            hookUsers_[list].push_back({slot, direct});
            // A direct call stands for a hook of its own, never the base's.
            if (direct.call)
                behaviours_.back().probedHooks |= kListHooks[list];
            else
                ++unprobedUsers_[list];
        }
    }
    // On an inactive object nothing runs yet: awake_ stays false and RefreshActivation calls Awake
    // when the object first becomes active.
    if (object.activeInHierarchy_) {
        added->awake_ = true;
        added->CallHook("Awake", [&] { added->Awake(); });
        // Runs after Awake and reads the flags afresh, so a behaviour that disabled or destroyed
        // itself in Awake gets no OnEnable.
        if (behaviour) SyncEnabled(*behaviour);
    }
    return added;
}

// Compares the state the behaviour should have with enableSent_, the last one its hooks were told.
// Calling it again without a change does nothing, which keeps OnEnable and OnDisable strictly
// alternating.
void World::SyncEnabled(Behaviour& behaviour) {
    const bool wanted = behaviour.enabled_ && behaviour.awake_ && !behaviour.beingDestroyed_ &&
                        !behaviour.IsDestroyed() && behaviour.sceneObject_->activeInHierarchy_;
    if (wanted == behaviour.enableSent_) return;
    // Set first, so a hook that toggles the state again sees where things stand.
    behaviour.enableSent_ = wanted;
    UpdateRunning(behaviour);
    if (wanted) {
        // Only a behaviour that has not started is queued. If it is disabled and enabled again
        // before its start, it is queued again.
        if (!behaviour.started_) startQueue_.emplace_back(&behaviour);
        behaviour.CallHook("OnEnable", [&] { behaviour.OnEnable(); });
    } else {
        behaviour.CallHook("OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void World::RefreshActivation(SceneObject& object) { RefreshActivation(std::vector<SceneObject*>{&object}); }

void World::ActivateTogether(const std::vector<SceneObject*>& objects) {
    std::vector<SceneObject*> live;
    for (SceneObject* object : objects) {
        // Objects that are null, gone or on their way out are skipped, so RefreshActivation below
        // can dereference what remains.
        if (!object || object->IsDestroyed() || object->beingDestroyed_) continue;
        object->activeSelf_ = true;
        live.push_back(object);
    }
    RefreshActivation(live);
}

void World::RefreshActivation(const std::vector<SceneObject*>& objects) {
    // First settle every flag, then run hooks, so hooks see the final state of the whole tree.
    std::vector<SceneObject*> changed;
    // The lambda receives itself as `self` because a lambda cannot otherwise name itself to
    // recurse.
    auto settle = [&](auto& self, SceneObject& at, bool parentActive) -> void {
        const bool active = parentActive && at.activeSelf_;
        if (active == at.activeInHierarchy_) return;  // nothing below changes either
        at.activeInHierarchy_ = active;
        changed.push_back(&at);
        for (Transform* child : at.transform_->children_) self(self, child->GetSceneObject(), active);
    };
    // The order of the list does not matter when activating: a child listed before its inactive
    // parent stays inactive at first, then is reached when the parent settles and enters `changed`
    // once.
    for (SceneObject* object : objects) {
        Transform* parent = object->transform_->parent_;
        settle(settle, *object, parent ? parent->GetSceneObject().activeInHierarchy_ : true);
    }

    for (SceneObject* at : changed) {
        // A hook of an earlier object may have destroyed this one since the flags were settled.
        // The same holds for components below.
        if (at->IsDestroyed() || at->beingDestroyed_) continue;
        for (Component* component : ComponentsOf(*at)) {
            if (component->IsDestroyed() || component->beingDestroyed_) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            // The flag is read again for each component, because a hook that ran just before may
            // have switched the object once more.
            if (at->activeInHierarchy_) {
                if (!component->awake_) {
                    component->awake_ = true;
                    component->CallHook("Awake", [&] { component->Awake(); });
                }
                if (behaviour) SyncEnabled(*behaviour);
            } else if (behaviour) {
                SyncEnabled(*behaviour);
                // Routines stop when the object goes inactive, not when just the behaviour is
                // disabled. The flag is tested again since OnDisable may have reactivated the
                // object.
                if (!at->activeInHierarchy_ && behaviour->routineCount_ > 0) routines_.StopAll(*behaviour);
            }
        }
    }
}

std::vector<Transform*>& World::SiblingsOf(Transform& transform) {
    return transform.parent_ ? transform.parent_->children_ : roots_;
}

void World::Reparent(Transform& child, Transform* parent) {
    // The old list must be looked up before parent_ changes, because SiblingsOf chooses by
    // parent_; the second lookup then yields the new list. The child goes last there, even when
    // the parent is the same.
    auto& from = SiblingsOf(child);
    from.erase(std::find(from.begin(), from.end(), &child));
    child.parent_ = parent;
    child.Touch();
    SiblingsOf(child).push_back(&child);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    // Refused when asked, not when due, so the caller sees the error.
    if (Component* component = DestroyTargetIn(*this, *object).component) RejectTransform(*component);
    // The due time is in game time: a delay of 2 asked at time 10 is due at 12, and a negative or
    // NaN delay is due at 10.
    pendingDestroys_.push_back({Ref<Object>(object), clock_.time() + ClampedDelay(delaySeconds)});
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    const DestroyTarget target = DestroyTargetIn(*this, *object);
    if (target.object) {
        DestroyObjectNow(*target.object);
    } else {
        DestroyComponentNow(*target.component);
    }
}

void World::RunDeferredDestroys() {
    // Rounds until nothing more is due, so destroys requested by destruction hooks run this frame too.
    bool destroyedAny = true;
    while (destroyedAny) {
        destroyedAny = false;
        const double now = clock_.time();
        // The list is moved out first, so hooks can add requests to pendingDestroys_ while this
        // one is being walked.
        auto pending = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        std::vector<PendingDestroy> later;
        for (auto& entry : pending) {
            if (!entry.object) continue;
            // With now at 2.0, an entry due at 2.00000005 runs already, as the difference is below
            // the slack of 1e-7.
            if (entry.due <= now + kDueSlack) {
                DestroyImmediate(entry.object.Get());
                destroyedAny = true;
            } else {
                later.push_back(std::move(entry));
            }
        }
        // Requests made by hooks during this round are kept behind those not yet due. If anything
        // was destroyed, the next round looks at them.
        later.insert(later.end(), std::make_move_iterator(pendingDestroys_.begin()),
                     std::make_move_iterator(pendingDestroys_.end()));
        pendingDestroys_ = std::move(later);
    }
}

void World::DestroyObjectNow(SceneObject& object) {
    // Ends repeated calls, such as a hook destroying its own object again while the destruction is
    // under way.
    if (object.beingDestroyed_ || object.IsDestroyed()) return;
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    std::vector<std::vector<Component*>> components;
    components.reserve(tree.size());
    for (SceneObject* at : tree) {
        // The whole tree is marked before any hook runs. The marks make SyncEnabled send the
        // OnDisable still owed, and make CreateObject and Attach refuse additions to the tree.
        at->beingDestroyed_ = true;
        components.push_back(ComponentsOf(*at));
        for (Component* component : components.back()) component->beingDestroyed_ = true;
    }
    // Every OnDisable of the tree, then every OnDestroy, parents before children.
    for (auto& list : components) {
        for (Component* component : list) {
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!behaviour) continue;
            SyncEnabled(*behaviour);
            if (behaviour->routineCount_ > 0) routines_.StopAll(*behaviour);
        }
    }
    for (auto& list : components) {
        for (Component* component : list) {
            // A component that was never awake gets no OnDestroy, so the hook is not called
            // without an Awake before it.
            if (component->awake_) component->CallHook("OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    // Only the top object is unlinked from its siblings; its descendants remain linked to one
    // another. The list is looked up after the hooks, which may have moved the object.
    auto& siblings = SiblingsOf(*object.transform_);
    siblings.erase(std::find(siblings.begin(), siblings.end(), object.transform_));
    object.transform_->parent_ = nullptr;
    object.transform_->Touch();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        SceneObject* at = tree[i];
        for (Component* component : components[i]) {
            Unregister(*component);
            component->MarkGone();
        }
        at->MarkGone();
        // The index is read inside the loop because an earlier removal may have moved this object.
        // The last object fills the gap: with five stored and index 1 removed, the one at 4 moves
        // to 1 and its storeIndex_ becomes 1.
        const std::size_t index = at->storeIndex_;
        auto owned = std::move(objects_[index]);
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->storeIndex_ = index;
        }
        objects_.pop_back();
        deadObjects_.push_back(std::move(owned));
    }
}

void World::DestroyComponentNow(Component& component) {
    if (component.beingDestroyed_ || component.IsDestroyed()) return;
    // DestroyImmediate arrives here without the check that Destroy makes when asked, so the
    // Transform is refused here too, before any flag is set.
    RejectTransform(component);
    component.beingDestroyed_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        SyncEnabled(*behaviour);
        if (behaviour->routineCount_ > 0) routines_.StopAll(*behaviour);
    }
    if (component.awake_) component.CallHook("OnDestroy", [&] { component.OnDestroy(); });
    Unregister(component);
    component.MarkGone();
    auto& list = component.sceneObject_->components_;
    // The position is searched for after the hooks, since they may have added or removed
    // components. Ownership moves to the dead list before the erase, which then drops only an
    // empty pointer.
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; });
    deadComponents_.push_back(std::move(*found));
    list.erase(found);
}

// Brings the slot's copy of the state up to date; it must be called whenever started_ or
// enableSent_ changes. A negative slot means the behaviour is not registered.
void World::UpdateRunning(Behaviour& behaviour) {
    if (behaviour.slot_ < 0) return;
    behaviours_[static_cast<std::size_t>(behaviour.slot_)].running = behaviour.started_ && behaviour.enableSent_;
}

void World::Unregister(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour || behaviour->slot_ < 0) return;
    // The slot is blanked, not erased, so the indices held by other behaviours and by the hook
    // lists stay right.
    behaviours_[static_cast<std::size_t>(behaviour->slot_)] = {nullptr, false, 0};
    behaviour->slot_ = -1;
    ++destroyedBehaviours_;
}

void World::ReportStartFailure(std::string message) {
    if (!startFailure_) startFailure_ = std::move(message);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    // The mark goes on the root because DestroyObjectsNotKept looks only there; marking a child
    // therefore keeps its whole tree.
    object.GetTransform().GetRoot().GetSceneObject().keptAcrossLoads_ = true;
}

void World::DestroyObjectsNotKept() {
    // Walks a copy of the roots, as destroying one changes roots_. A hook may also destroy a root
    // further on, hence the check before each.
    for (SceneObject* root : GetRootObjects()) {
        if (!root->IsDestroyed() && !root->keptAcrossLoads_) DestroyObjectNow(*root);
    }
}
// --- shorthands ---

void Destroy(Object* object, float delaySeconds) {
    // The null and destroyed tests come first because finding the world needs a live object. An
    // Object that is neither a scene object nor a component throws here.
    if (object && !object->IsDestroyed()) DestroyTargetOf(*object).GetWorld().Destroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object && !object->IsDestroyed()) DestroyTargetOf(*object).GetWorld().DestroyImmediate(object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object && !object->IsDestroyed()) object->GetWorld().DontDestroyOnLoad(*object);
}

}  // namespace engine
