/*
 * Passes enabling, routines and delayed calls on to the World the Behaviour is attached to, and
 * keeps only the enabled flag up to date itself. Calls that start something throw std::logic_error
 * when there is no attachment, while those that stop, cancel or ask do nothing or answer false.
 */
#include "platform/engine/core/Behaviour.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

namespace engine {

Behaviour::Behaviour() { isBehaviour_ = true; }
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the world is told of real changes only. While
    // unattached, the flag is stored without telling any world.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (IsAttached()) GetWorld().SyncEnabled(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string where) {
    if (!IsAttached() || IsDestroyed() || IsBeingDestroyed()) {
        throw std::logic_error("cannot start a routine on " + std::string(TypeName()) + ": it is destroyed");
    }
    if (!GetSceneObject().IsActiveInHierarchy()) {
        throw std::logic_error("cannot start a routine on " + std::string(TypeName()) + ": its object '" +
                               GetSceneObject().GetName() + "' is inactive");
    }
    return GetWorld().GetRoutines().Start(*this, std::move(routine), std::move(where));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (IsAttached()) GetWorld().GetRoutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (IsAttached()) GetWorld().GetRoutines().StopAll(*this);
}

Behaviour::InvokeId Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
    if (!IsAttached()) throw std::logic_error("Invoke needs the component to be on an object");
    // A repeat interval of 0 stands for a single call; InvokeRepeating refuses 0, so the two
    // cannot be confused.
    return GetWorld().AddDelayedCall(*this, std::move(call), delaySeconds, 0);
}

Behaviour::InvokeId Behaviour::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
    // NaN fails every comparison, so the negated test refuses it together with zero and negative
    // intervals; infinity is caught by isfinite.
    if (!(repeatSeconds > 0) || !std::isfinite(repeatSeconds)) {
        throw std::invalid_argument("InvokeRepeating needs a positive repeat interval");
    }
    if (!IsAttached()) throw std::logic_error("InvokeRepeating needs the component to be on an object");
    return GetWorld().AddDelayedCall(*this, std::move(call), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke(InvokeId id) {
    if (IsAttached()) GetWorld().CancelDelayedCall(id);
}

void Behaviour::CancelInvoke() {
    if (IsAttached()) GetWorld().CancelDelayedCalls(*this);
}

bool Behaviour::IsInvoking() const { return IsAttached() && GetWorld().HasDelayedCalls(*this); }

}  // namespace engine
