#include "platform/engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/engine/core/Console.h"

namespace engine {

namespace {
std::atomic<World*> currentWorld{nullptr};

// Due times are sums of float frame times; this absorbs their rounding.
constexpr double kDueSlack = 1e-7;

void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectTree(child->GetSceneObject(), out);
}

std::vector<Component*> ComponentsOf(const SceneObject& object) {
    std::vector<Component*> list;
    list.reserve(object.GetComponentCount());
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) list.push_back(&object.GetComponentAt(i));
    return list;
}

SceneObject* FindActiveByName(Transform& at, std::string_view name) {
    SceneObject& object = at.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (object.GetName() == name) return &object;
    for (Transform* child : at.Children()) {
        if (SceneObject* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}

SceneObject* FindActiveByPath(Transform& at, std::string_view first, std::string_view rest, bool anywhere) {
    SceneObject& object = at.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (object.GetName() == first) {
        Transform* found = rest.empty() ? &at : at.Find(rest);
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
}  // namespace

// --- current world ---

World& World::Current() {
    World* world = currentWorld.load();
    if (!world) throw std::logic_error("there is no current world: create an engine::World first");
    return *world;
}

World* World::TryCurrent() { return currentWorld.load(); }
void World::SetCurrent(World* world) { currentWorld.store(world); }

World::World() : routines_(*this) { SetCurrent(this); }

World::~World() {
    // As at quit: every object goes with its OnDisable and OnDestroy hooks.
    shuttingDown_ = true;
    while (!roots_.empty()) DestroyObjectNow(roots_.front()->GetSceneObject());
    routines_.StopEverything();
    deadComponents_.clear();
    deadObjects_.clear();
    World* self = this;
    currentWorld.compare_exchange_strong(self, nullptr);
}

// --- frame ---

void World::Step(float realSeconds) {
    if (stepping_) throw std::logic_error("World::Step was called from inside a frame");
    clock_.Advance(realSeconds);
    stepping_ = true;
    struct EndOfStep {
        World& world;
        ~EndOfStep() {
            world.clock_.EndFixedStep();
            world.stepping_ = false;
        }
    } endOfStep{*this};

    RunHooks(FramePhase::BeginFrame);
    // Start also before the fixed steps, so no component gets FixedUpdate before its Start.
    RunStarts();
    while (clock_.BeginFixedStep()) {
        ForEachRunning([](Behaviour& b) { b.CallHook("FixedUpdate", [&] { b.FixedUpdate(); }); });
        RunHooks(FramePhase::FixedStep);
        clock_.EndFixedStep();
    }
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Pointer);
    RunStarts();
    ForEachRunning([](Behaviour& b) { b.CallHook("Update", [&] { b.Update(); }); });
    RunDelayedCalls();
    routines_.RunNextFramePhase();
    ForEachRunning([](Behaviour& b) { b.CallHook("LateUpdate", [&] { b.LateUpdate(); }); });
    RunHooks(FramePhase::Render);
    routines_.RunEndOfFramePhase();
    RunDeferredDestroys();
    RunHooks(FramePhase::EndFrame);
    Compact();
    deadComponents_.clear();
    deadObjects_.clear();
}

template <class F>
void World::ForEachRunning(F&& call) {
    // Behaviours added meanwhile are not started yet, so the count taken here is enough.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (behaviours_[i].running) call(*behaviours_[i].behaviour);
    }
}

void World::RunStarts() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour || behaviour->started_ || !behaviour->enableSent_) continue;
        behaviour->started_ = true;
        UpdateRunning(*behaviour);
        behaviour->CallHook("Start", [&] { behaviour->Start(); });
    }
}

void World::RunHooks(FramePhase phase) {
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].hook) continue;
        // A copy: the hook may add or remove hooks, moving the list.
        auto hook = hooks_[i].hook;
        try {
            hook();
        } catch (const std::exception& error) {
            Console::LogError("Exception in frame hook '" + hooks_[i].label + "': " + error.what());
        } catch (...) {
            Console::LogError("Exception in frame hook '" + hooks_[i].label + "': unknown exception");
        }
    }
}

World::HookId World::AddPhaseHook(FramePhase phase, std::string label, std::function<void()> hook) {
    if (!hook) throw std::invalid_argument("frame hook '" + label + "' is empty");
    const HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(label), std::move(hook)});
    return id;
}

void World::RemovePhaseHook(HookId id) {
    for (auto& hook : hooks_) {
        if (hook.id == id) hook.hook = nullptr;
    }
}

void World::Compact() {
    if (destroyedBehaviours_ > 0) {
        std::size_t kept = 0;
        for (const BehaviourSlot& slot : behaviours_) {
            if (!slot.behaviour) continue;
            slot.behaviour->slot_ = static_cast<std::int64_t>(kept);
            behaviours_[kept++] = slot;
        }
        behaviours_.resize(kept);
        destroyedBehaviours_ = 0;
    }
    std::erase_if(hooks_, [](const PhaseHook& hook) { return !hook.hook; });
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
    auto transform = std::make_unique<Transform>();
    transform->sceneObject_ = object.get();
    transform->awake_ = true;
    transform->SetName(name);
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    object->storeIndex_ = objects_.size();
    SceneObject* created = object.get();
    objects_.push_back(std::move(object));
    roots_.push_back(created->transform_);
    if (parent) {
        Reparent(*created->transform_, parent);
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
    const bool anchored = nameOrPath.front() == '/';
    std::string_view path = anchored ? nameOrPath.substr(1) : nameOrPath;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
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
    Component* added = component.get();
    added->sceneObject_ = &object;
    added->SetName(object.GetName());
    object.components_.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(added);
    if (behaviour) {
        behaviour->slot_ = static_cast<std::int64_t>(behaviours_.size());
        behaviours_.push_back({behaviour, false});
    }
    if (object.activeInHierarchy_) {
        added->awake_ = true;
        added->CallHook("Awake", [&] { added->Awake(); });
        if (behaviour) SyncEnabled(*behaviour);
    }
    return added;
}

void World::SyncEnabled(Behaviour& behaviour) {
    const bool wanted = behaviour.enabled_ && behaviour.awake_ && !behaviour.beingDestroyed_ &&
                        !behaviour.IsDestroyed() && behaviour.sceneObject_->activeInHierarchy_;
    if (wanted == behaviour.enableSent_) return;
    // Set first, so a hook that toggles the state again sees where things stand.
    behaviour.enableSent_ = wanted;
    UpdateRunning(behaviour);
    if (wanted) {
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
        if (!object || object->IsDestroyed() || object->beingDestroyed_) continue;
        object->activeSelf_ = true;
        live.push_back(object);
    }
    RefreshActivation(live);
}

void World::RefreshActivation(const std::vector<SceneObject*>& objects) {
    // First settle every flag, then run hooks, so hooks see the final state of the whole tree.
    std::vector<SceneObject*> changed;
    auto settle = [&](auto& self, SceneObject& at, bool parentActive) -> void {
        const bool active = parentActive && at.activeSelf_;
        if (active == at.activeInHierarchy_) return;  // nothing below changes either
        at.activeInHierarchy_ = active;
        changed.push_back(&at);
        for (Transform* child : at.transform_->children_) self(self, child->GetSceneObject(), active);
    };
    for (SceneObject* object : objects) {
        Transform* parent = object->transform_->parent_;
        settle(settle, *object, parent ? parent->GetSceneObject().activeInHierarchy_ : true);
    }

    for (SceneObject* at : changed) {
        if (at->IsDestroyed() || at->beingDestroyed_) continue;
        for (Component* component : ComponentsOf(*at)) {
            if (component->IsDestroyed() || component->beingDestroyed_) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (at->activeInHierarchy_) {
                if (!component->awake_) {
                    component->awake_ = true;
                    component->CallHook("Awake", [&] { component->Awake(); });
                }
                if (behaviour) SyncEnabled(*behaviour);
            } else if (behaviour) {
                SyncEnabled(*behaviour);
                if (!at->activeInHierarchy_ && behaviour->routineCount_ > 0) routines_.StopAll(*behaviour);
            }
        }
    }
}

std::vector<Transform*>& World::SiblingsOf(Transform& transform) {
    return transform.parent_ ? transform.parent_->children_ : roots_;
}

void World::Reparent(Transform& child, Transform* parent) {
    auto& from = SiblingsOf(child);
    from.erase(std::find(from.begin(), from.end(), &child));
    child.parent_ = parent;
    SiblingsOf(child).push_back(&child);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (auto* scene = dynamic_cast<SceneObject*>(object)) {
        if (scene->world_ != this) throw std::invalid_argument("'" + scene->GetName() + "' belongs to another world");
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (&component->GetWorld() != this) {
            throw std::invalid_argument("the component of '" + component->GetName() + "' belongs to another world");
        }
        if (dynamic_cast<Transform*>(component)) {
            throw std::invalid_argument("cannot destroy the Transform of '" + component->GetName() +
                                        "'; destroy the object instead");
        }
    } else {
        throw std::invalid_argument("cannot destroy '" + object->GetName() + "': not a scene object or component");
    }
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0;
    pendingDestroys_.push_back({Ref<Object>(object), clock_.time() + delay});
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* scene = dynamic_cast<SceneObject*>(object)) {
        if (scene->world_ != this) throw std::invalid_argument("'" + scene->GetName() + "' belongs to another world");
        DestroyObjectNow(*scene);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (&component->GetWorld() != this) {
            throw std::invalid_argument("the component of '" + component->GetName() + "' belongs to another world");
        }
        DestroyComponentNow(*component);
    } else {
        throw std::invalid_argument("cannot destroy '" + object->GetName() + "': not a scene object or component");
    }
}

void World::RunDeferredDestroys() {
    // Rounds until nothing more is due, so destroys requested by destruction hooks run this frame too.
    bool destroyedAny = true;
    while (destroyedAny) {
        destroyedAny = false;
        const double now = clock_.time();
        auto pending = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        std::vector<PendingDestroy> later;
        for (auto& entry : pending) {
            if (!entry.object) continue;
            if (entry.due <= now + kDueSlack) {
                DestroyImmediate(entry.object.Get());
                destroyedAny = true;
            } else {
                later.push_back(std::move(entry));
            }
        }
        later.insert(later.end(), std::make_move_iterator(pendingDestroys_.begin()),
                     std::make_move_iterator(pendingDestroys_.end()));
        pendingDestroys_ = std::move(later);
    }
}

void World::DestroyObjectNow(SceneObject& object) {
    if (object.beingDestroyed_ || object.IsDestroyed()) return;
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    std::vector<std::vector<Component*>> components;
    components.reserve(tree.size());
    for (SceneObject* at : tree) {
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
            if (component->awake_) component->CallHook("OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    auto& siblings = SiblingsOf(*object.transform_);
    siblings.erase(std::find(siblings.begin(), siblings.end(), object.transform_));
    object.transform_->parent_ = nullptr;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        SceneObject* at = tree[i];
        for (Component* component : components[i]) {
            Unregister(*component);
            component->MarkGone();
        }
        at->MarkGone();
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
    if (dynamic_cast<Transform*>(&component)) {
        throw std::invalid_argument("cannot destroy the Transform of '" + component.GetName() +
                                    "'; destroy the object instead");
    }
    component.beingDestroyed_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        SyncEnabled(*behaviour);
        if (behaviour->routineCount_ > 0) routines_.StopAll(*behaviour);
    }
    if (component.awake_) component.CallHook("OnDestroy", [&] { component.OnDestroy(); });
    Unregister(component);
    component.MarkGone();
    auto& list = component.sceneObject_->components_;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; });
    deadComponents_.push_back(std::move(*found));
    list.erase(found);
}

void World::UpdateRunning(Behaviour& behaviour) {
    if (behaviour.slot_ < 0) return;
    behaviours_[static_cast<std::size_t>(behaviour.slot_)].running = behaviour.started_ && behaviour.enableSent_;
}

void World::Unregister(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour || behaviour->slot_ < 0) return;
    behaviours_[static_cast<std::size_t>(behaviour->slot_)] = {nullptr, false};
    behaviour->slot_ = -1;
    ++destroyedBehaviours_;
}

void World::DontDestroyOnLoad(SceneObject& object) {
    object.GetTransform().GetRoot().GetSceneObject().keptAcrossLoads_ = true;
}

void World::DestroyObjectsNotKept() {
    for (SceneObject* root : GetRootObjects()) {
        if (!root->IsDestroyed() && !root->keptAcrossLoads_) DestroyObjectNow(*root);
    }
}

// --- application events ---

void World::ForEachAwakeActiveBehaviour(const char* hook, const std::function<void(Behaviour&)>& call) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i].behaviour;
        if (!behaviour || !behaviour->awake_ || behaviour->beingDestroyed_) continue;
        if (!behaviour->sceneObject_->activeInHierarchy_) continue;
        behaviour->CallHook(hook, [&] { call(*behaviour); });
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachAwakeActiveBehaviour("OnApplicationPause", [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool hasFocus) {
    ForEachAwakeActiveBehaviour("OnApplicationFocus", [&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationQuit() {
    ForEachAwakeActiveBehaviour("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

// --- delayed calls ---

Behaviour::InvokeId World::AddDelayedCall(Behaviour& owner, std::function<void()> call, float delay, float repeat) {
    if (!call) throw std::invalid_argument("Invoke needs something to call");
    if (owner.IsDestroyed() || owner.beingDestroyed_) {
        throw std::logic_error("cannot Invoke on " + std::string(owner.TypeName()) + ": it is destroyed");
    }
    const double wait = std::isfinite(delay) && delay > 0 ? delay : 0.0;
    const Behaviour::InvokeId id = nextInvokeId_++;
    delayedCalls_.push_back({id, Ref<Behaviour>(&owner), clock_.time() + wait, repeat, std::move(call)});
    return id;
}

void World::CancelDelayedCall(Behaviour::InvokeId id) {
    for (auto& entry : delayedCalls_) {
        if (entry.id == id) entry.call = nullptr;
    }
}

void World::CancelDelayedCalls(const Behaviour& owner) {
    for (auto& entry : delayedCalls_) {
        if (entry.owner.Get() == &owner) entry.call = nullptr;
    }
}

bool World::HasDelayedCalls(const Behaviour& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& entry) { return entry.call && entry.owner.Get() == &owner; });
}

void World::RunDelayedCalls() {
    const double now = clock_.time();
    const std::size_t count = delayedCalls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& entry = delayedCalls_[i];
        if (!entry.call) continue;
        Behaviour* owner = entry.owner.Get();
        if (!owner) {
            entry.call = nullptr;
            continue;
        }
        if (entry.due > now + kDueSlack) continue;
        // Settle the entry before calling: the call may cancel it or add others (moving the list).
        std::function<void()> call;
        if (entry.repeat > 0) {
            call = entry.call;
            entry.due += entry.repeat;
        } else {
            call = std::move(entry.call);
            entry.call = nullptr;
        }
        owner->CallHook("Invoke", call);
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& entry) { return !entry.call; });
}

// --- shorthands ---

namespace {
World& WorldOf(Object& object) {
    if (auto* scene = dynamic_cast<SceneObject*>(&object)) return scene->GetWorld();
    if (auto* component = dynamic_cast<Component*>(&object)) return component->GetWorld();
    throw std::invalid_argument("cannot destroy '" + object.GetName() + "': not a scene object or component");
}
}  // namespace

void Destroy(Object* object, float delaySeconds) {
    if (object && !object->IsDestroyed()) WorldOf(*object).Destroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object && !object->IsDestroyed()) WorldOf(*object).DestroyImmediate(object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object && !object->IsDestroyed()) object->GetWorld().DontDestroyOnLoad(*object);
}

}  // namespace engine
