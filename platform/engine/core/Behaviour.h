#pragma once
// A component that can be enabled and that script components derive from to receive the
// engine's hooks. Every hook runs guarded (Component::CallHook): an exception is reported on the
// console and the frame goes on.
//
// Order: Awake (creation), OnEnable (enabled and active), Start (once, before the first frame
// step), then per frame FixedUpdate (per fixed step), Update, LateUpdate; OnDisable when
// disabled, deactivated or before destruction; OnDestroy last. Application hooks reach every
// awake Behaviour of every object active in the hierarchy, enabled or not. Contact, visibility
// and particle hooks are raised by the stand-ins of those systems; pointer events go only to
// components that implement the event system's handler interfaces (input/PointerHandlers.h).
#include <cstdint>
#include <functional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"
#include "platform/engine/core/SceneObject.h"  // so scripts can use the GetComponent family at once

namespace engine {

// Records of a later room (physics): the hooks take them by reference only.
struct Collision;
struct Collision2D;
struct ControllerColliderHit;

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return enableSent_; }
    bool HasStarted() const { return started_; }

    // Lifecycle hooks. The frame hooks of this base tell the world that they are not overridden,
    // and the world's frame passes leave the Behaviour out from then on.
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { baseFrameHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { baseFrameHooks_ |= kLateUpdateHook; }
    virtual void FixedUpdate() { baseFrameHooks_ |= kFixedUpdateHook; }
    virtual void OnDisable() {}

    // A frame hook the world's passes may call without reaching into the behaviour: call(self,
    // data) does all the hook does, reading little more than data, so a pass over many touches
    // less memory. Asked once, when the behaviour joins its world; a class that gives one must
    // not let a subclass change the hook. None (the default): the virtual hook.
    enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
    struct DirectFrameCall {
        void (*call)(Behaviour& self, const void* data) = nullptr;
        const void* data = nullptr;
    };
    virtual DirectFrameCall DirectCall(FrameHook /*hook*/) const { return {}; }

    // Application events (World::SendApplicationPause and friends).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts; `other` is the other collider, null when it was destroyed meanwhile.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Component* /*other*/) {}
    virtual void OnTriggerStay(Component* /*other*/) {}
    virtual void OnTriggerExit(Component* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Component* /*other*/) {}
    virtual void OnTriggerStay2D(Component* /*other*/) {}
    virtual void OnTriggerExit2D(Component* /*other*/) {}
    virtual void OnParticleCollision(SceneObject* /*other*/) {}
    virtual void OnParticleTrigger() {}
    // A character controller of the object ran into a collider while moving.
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // Rendering visibility.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Routines. Starting needs the object active in the hierarchy (std::logic_error otherwise);
    // the first step runs inside the call. They go on while the Behaviour is disabled. `where`
    // names the routine in failure reports (engine::DescribeFailure); by default it is
    // "routine of <Type> on '<object>'".
    RoutineHandle StartCoroutine(Routine routine, std::string where = {});
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls on game time; they run in the routine phase of the frame in which they are
    // due, also while disabled or inactive, and end with the Behaviour.
    using InvokeId = std::uint64_t;
    InvokeId Invoke(std::function<void()> call, float delaySeconds);
    // Repeats every `repeatSeconds` (> 0) after the first call.
    InvokeId InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke(InvokeId id);
    void CancelInvoke();
    bool IsInvoking() const;

private:
    friend class World;
    friend class RoutineScheduler;

    static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;

    bool enabled_ = true;
    bool enableSent_ = false;
    bool started_ = false;
    std::uint8_t baseFrameHooks_ = 0;  // frame hooks found not overridden
    std::int64_t slot_ = -1;          // index in the world's behaviour list
    std::uint32_t routineCount_ = 0;  // running routines, so StopAll skips the scan when none
};

}  // namespace engine
