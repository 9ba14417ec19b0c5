/*
 * Supplies the common steps of a collect effect, from setup to removal. BoombToCollectCurrency
 * checks the templates, makes the holder and starts CollectCurrencyRoutine, which a derived class
 * implements and for which the other methods are building blocks. Icons report through a shared
 * list: Arrive appends to it and WaitAllRoutine watches its size. Scene objects are kept as Refs
 * and looked up again after a wait, because they can be destroyed between frames.
 */
#include "src/components/motion/CurrencyCollect.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/ObjectCloner.h"

namespace components {

namespace {
engine::SceneObject& InactiveCopy(engine::SceneObject& original) {
    engine::SceneObject* copy = engine::ObjectCloner::Clone(original).root;
    copy->SetActive(false);
    return *copy;
}
}  // namespace

CurrencyCollect::TemplateCopies::TemplateCopies(SceneObject& flyTemplate, SceneObject& bombTemplate)
    : icon(&InactiveCopy(flyTemplate)) {
    // The icon copy already exists at this point, and releasing a Ref doesn't destroy its object,
    // so a failed second clone has to remove the first explicitly.
    try {
        burst = &InactiveCopy(bombTemplate);
    } catch (const std::exception&) {
        Drop(icon);  // a constructor that fails runs no destructor
        throw;
    }
}

CurrencyCollect::TemplateCopies::~TemplateCopies() {
    Drop(icon);
    Drop(burst);
}

void CurrencyCollect::TemplateCopies::Drop(engine::Ref<SceneObject>& copy) {
    // An object that is already gone is skipped, and the Reset below makes a repeated Drop do
    // nothing.
    if (SceneObject* object = copy.Get()) object->GetWorld().Destroy(object);
    copy.Reset();
}

void CurrencyCollect::BoombToCollectCurrency(SceneObject* flyTemplate, SceneObject* bombTemplate, int count,
                                             Vector3 from, Vector3 to, float first, float second, float third,
                                             float fourth, float deltaTime, Callback callback) {
    // Both templates are checked before the holder is created, so a rejected call leaves nothing
    // in the scene.
    if (!flyTemplate) throw std::invalid_argument("BoombToCollectCurrency: flyTemplate is missing");
    if (!bombTemplate) throw std::invalid_argument("BoombToCollectCurrency: bombTemplate is missing");
    Transform* holder = CreateParentOfCurrency(from);
    try {
        // A count of -3 becomes 0. WaitAllRoutine tests for equality, and a list's size could
        // never equal a negative count.
        StartCoroutine(CollectCurrencyRoutine(holder, flyTemplate, bombTemplate, std::max(count, 0), from, to, first,
                                              second, third, fourth, deltaTime, std::move(callback)));
    } catch (const std::exception&) {
        // The effect never started: its holder goes with it.
        holder->GetSceneObject().GetWorld().DestroyImmediate(&holder->GetSceneObject());
        throw;
    }
}

CurrencyCollect::Transform* CurrencyCollect::CreateParentOfCurrency(Vector3 point) {
    SceneObject* holder = GetSceneObject().GetWorld().CreateObject("parentOfCurrency");
    holder->GetTransform().SetParent(&GetTransform(), false);
    // Setting the world position after parenting makes `point` final, wherever the component's
    // object stands.
    holder->GetTransform().SetPosition(point);
    return &holder->GetTransform();
}

engine::Routine CurrencyCollect::WaitAllRoutine(IconList list, int count) {
    // The lambda holds its own share of the list, which keeps it alive during the wait. The size
    // must hit `count` exactly, so list an icon only once; a count of 0 is met by an empty list.
    engine::WaitUntil all{[list, count] { return static_cast<int>(list->size()) == count; }};
    co_await all;
}

engine::Routine CurrencyCollect::Stagger(int index, float deltaTime) {
    // Delays are measured from each routine's own start, not chained: at 0.1 s, icon 0 waits 0 s
    // and icon 3 waits 0.3 s. Without a positive deltaTime the routine doesn't suspend at all.
    if (deltaTime > 0) co_await engine::WaitForSecondsRealtime{static_cast<float>(index) * deltaTime};
}

CurrencyCollect::Transform* CurrencyCollect::Spawn(const engine::Ref<SceneObject>& source,
                                                   const engine::Ref<Transform>& holder, Vector3 position) {
    if (!source || !holder) return nullptr;
    SceneObject* clone = engine::ObjectCloner::Clone(*source).root;
    // The template copies are kept inactive, so a clone has to be switched on.
    clone->SetActive(true);
    clone->GetTransform().SetParent(holder.Get(), false);
    clone->GetTransform().SetPosition(position);
    return &clone->GetTransform();
}

engine::Routine CurrencyCollect::MoveIcon(engine::Ref<Transform> icon, float duration,
                                          std::function<Vector3(float)> at) {
    const engine::Clock& clock = GetSceneObject().GetWorld().GetClock();
    float timer = 0;
    while (timer < duration) {
        // The timer advances before the icon is placed, so `at` never receives 0 and its last
        // value is exactly `duration`: frames of 0.04 s and a duration of 0.1 give 0.04, 0.08 and
        // 0.1. A duration of 0 or less places nothing.
        timer = std::min(timer + clock.deltaTime(), duration);
        // Fetched anew on each pass, because a raw pointer kept across the wait could outlive the
        // icon.
        Transform* moving = icon.Get();
        if (!moving) co_return;
        moving->SetPosition(at(timer));
        co_await engine::WaitForNextFrame{};
    }
}

void CurrencyCollect::Arrive(const IconList& list, const engine::Ref<Transform>& icon,
                             const engine::Ref<SceneObject>& burst, const engine::Ref<Transform>& holder) {
    Transform* arrived = icon.Get();
    if (!arrived) return;
    // The result is ignored on purpose: if no burst can be made, the icon still counts as arrived.
    Spawn(burst, holder, arrived->GetPosition());
    arrived->GetSceneObject().SetActive(false);
    list->push_back(icon);
}

engine::Routine CurrencyCollect::FinishEffect(engine::Ref<Transform> holder, Callback callback) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (callback) {
        try {
            callback();
        } catch (const std::exception& error) {
            engine::LogFailure("BoombToCollectCurrency callback on '" + GetSceneObject().GetName() + "'", error);
        }
    }
    co_await engine::WaitForSeconds{1};
    // The holder may have been destroyed during the wait, so it is looked up again.
    if (Transform* gone = holder.Get()) gone->GetSceneObject().GetWorld().Destroy(&gone->GetSceneObject());
}

}  // namespace components
