#pragma once
// Owns every scene object and drives frames. One frame (Step), in order:
//   BeginFrame hooks; Start for new components; fixed steps for the game time accumulated
//   (FixedUpdate, then FixedStep hooks, per step); Physics hooks (contacts); Pointer hooks;
//   Start for new components; Update; Update hooks (tweens); delayed calls and routines waiting
//   for the next frame (also timed, polled and operation waits); LateUpdate; Render hooks
//   (cameras, visibility); routines waiting for the end of the frame; deferred destroys; EndFrame
//   hooks.
// Scripts reach "the" world statically: World::Current(). A new World becomes current.
// Everything here is main-thread only.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/RoutineScheduler.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

enum class FramePhase {
    BeginFrame,  // clock advanced, nothing run yet: polling of web requests, the dispatch queue
    FixedStep,   // after each fixed step's FixedUpdate hooks: the physics simulation
    Physics,     // after the fixed steps: contact events
    Pointer,     // pointer and drag events
    Update,      // after every Update: the tweens stepped each frame
    Render,      // after LateUpdate: cameras, visibility events
    EndFrame,    // after the deferred destroys
};

class World {
public:
    World();
    ~World();  // destroys every object (OnDisable, OnDestroy) and stops every routine
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world scripts see; std::logic_error when there is none.
    static World& Current();
    static World* TryCurrent();
    static void SetCurrent(World* world);
    void MakeCurrent() { SetCurrent(this); }

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    RoutineScheduler& GetRoutines() { return routines_; }

    // Runs one frame that took `realSeconds`. Not reentrant (std::logic_error).
    void Step(float realSeconds);
    bool IsStepping() const { return stepping_; }

    // A new active object with only a Transform, at the root or as last child of `parent`.
    SceneObject* CreateObject(std::string name = "New Object", Transform* parent = nullptr);
    // An active object by name, or by "a/b" path ("/a/b" anchors at a root); null when none.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    std::vector<SceneObject*> GetRootObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Destroys a scene object (with its children) or a component at the end of the frame in
    // which `delaySeconds` of game time have passed. Null or destroyed: nothing happens.
    void Destroy(Object* object, float delaySeconds = 0);
    void DestroyImmediate(Object* object);
    // Marks the object's root to be kept by DestroyObjectsNotKept.
    void DontDestroyOnLoad(SceneObject& object);
    // Destroys at once every root not marked kept (a scene manager's unload).
    void DestroyObjectsNotKept();
    // Sets several objects active as one change: every flag settles before any Awake or OnEnable
    // runs, so the hooks of one object already see the others active (a scene or prefab load).
    void ActivateTogether(const std::vector<SceneObject*>& objects);

    // Broadcast to every awake Behaviour of every object active in the hierarchy.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationQuit();

    // The game could not start: its launcher failed before its first script ran. A program
    // loop ends the run when it sees this. The first message is kept.
    void ReportStartFailure(std::string message);
    const std::optional<std::string>& startFailure() const { return startFailure_; }

    // The frame passes (FixedUpdate, Update, LateUpdate over the behaviours): their calls can share
    // work, such as a script host's error handler kept on its stack, that `end` undoes once the
    // pass under way is over. Only during a pass.
    bool InFramePass() const { return inFramePass_; }
    void AtFramePassEnd(std::function<void()> end);

    // Callbacks other systems run at a phase of every frame, in registration order. An exception
    // is reported as "Exception in frame hook '<label>': <message>". Removing is safe at any time.
    using HookId = std::uint64_t;
    HookId AddPhaseHook(FramePhase phase, std::string label, std::function<void()> hook);
    void RemovePhaseHook(HookId id);

    // State a later room keeps for this world (the physics scene): a T made from the world on
    // first use. It outlives the world's objects, so their destruction hooks still reach it.
    template <class T>
    T& Extension();
    // The T made so far, or null.
    template <class T>
    T* FindExtension() const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;
    friend class RoutineScheduler;

    struct PhaseHook {
        HookId id;
        FramePhase phase;
        std::string label;
        std::function<void()> hook;
    };
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    struct DelayedCall {
        Behaviour::InvokeId id;
        Ref<Behaviour> owner;
        double due;
        float repeat;  // 0: once
        std::function<void()> call;
    };

    // Due times are sums of float frame times; this absorbs their rounding.
    static constexpr double kDueSlack = 1e-7;
    // A delay that is not a positive number means "as soon as possible".
    static double ClampedDelay(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

    // The store and its lifecycle rules (World.cpp), shared by SceneObject, Transform and Behaviour.
    Component* Attach(SceneObject& object, std::unique_ptr<Component> component);
    void RefreshActivation(SceneObject& object);
    void RefreshActivation(const std::vector<SceneObject*>& objects);
    void SyncEnabled(Behaviour& behaviour);
    void Reparent(Transform& child, Transform* parent);
    std::vector<Transform*>& SiblingsOf(Transform& transform);
    void RunDeferredDestroys();
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Unregister(Component& component);
    void UpdateRunning(Behaviour& behaviour);

    // The frame (WorldFrame.cpp).
    Behaviour::InvokeId AddDelayedCall(Behaviour& owner, std::function<void()> call, float delay, float repeat);
    void CancelDelayedCalls(const Behaviour& owner);
    void CancelDelayedCall(Behaviour::InvokeId id);
    bool HasDelayedCalls(const Behaviour& owner) const;

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunDelayedCalls();
    void ForEachAwakeActiveBehaviour(const char* hook, const std::function<void(Behaviour&)>& call);
    // The frame hooks a pass can run, as places in hookUsers_.
    enum FrameHookList : std::size_t { kFixedUpdateList, kUpdateList, kLateUpdateList };
    // call(behaviour, direct) runs the hook, through direct when it is set.
    template <class F> void ForEachRunning(FrameHookList list, F&& call);
    template <bool probe, class F> void RunUsers(FrameHookList list, F& call);
    void EndFramePass();
    void Compact();

    Clock clock_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // unordered store; order lives in roots_ and children
    std::vector<Transform*> roots_;
    // Creation order; null where one was destroyed. `running` mirrors started and enabled, so the
    // frame passes skip idle behaviours without touching them.
    struct BehaviourSlot {
        Behaviour* behaviour;
        bool running;
        std::uint8_t probedHooks = 0;  // frame hooks whose pass already asked whether it is the base's
    };
    std::vector<BehaviourSlot> behaviours_;
    std::size_t destroyedBehaviours_ = 0;
    // Per frame hook, the places in behaviours_ of the behaviours that may override it, ascending,
    // so a pass keeps creation order and visits no behaviour that leaves the hook to the base. A
    // place turns kNoUser once its behaviour ran the base's hook, and goes at the next Compact.
    static constexpr std::uint32_t kNoUser = UINT32_MAX;
    struct HookUser {
        std::uint32_t at;
        Behaviour::DirectFrameCall direct;
    };
    std::array<std::vector<HookUser>, 3> hookUsers_;
    static constexpr std::uint8_t kListHooks[3] = {Behaviour::kFixedUpdateHook, Behaviour::kUpdateHook,
                                                   Behaviour::kLateUpdateHook};
    // Per list, how many of its places may still hold a behaviour not yet probed for the hook: a
    // pass over a list with none skips the probe.
    std::array<std::size_t, 3> unprobedUsers_{};
    bool hookUsersDropped_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<PhaseHook> hooks_;
    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> extensions_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;    // freed at the end of the frame
    std::vector<std::unique_ptr<Component>> deadComponents_;
    HookId nextHookId_ = 1;
    Behaviour::InvokeId nextInvokeId_ = 1;
    bool stepping_ = false;
    bool shuttingDown_ = false;
    bool inFramePass_ = false;
    std::vector<std::function<void()>> framePassEnds_;
    std::optional<std::string> startFailure_;
};

template <class T>
T& World::Extension() {
    if (T* found = FindExtension<T>()) return *found;
    auto made = std::make_shared<T>(*this);
    T& extension = *made;
    extensions_.emplace_back(&typeid(T), std::move(made));
    return extension;
}

template <class T>
T* World::FindExtension() const {
    for (const auto& [type, extension] : extensions_) {
        if (*type == typeid(T)) return static_cast<T*>(extension.get());
    }
    return nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Transform* root : roots_) {
        if (T* found = root->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Transform* root : roots_) {
        auto more = root->GetSceneObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// Script-style shorthands working on the object's own world.
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(SceneObject* object);

}  // namespace engine
