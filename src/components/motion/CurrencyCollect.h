#pragma once
// What the two currency collect effects (RandomRangeCollect, RandomSpeedCollect) share: one
// effect per BoombToCollectCurrency call, run as routines on the component it was called on.
//
// An effect makes a holder "parentOfCurrency" under the component's object at `from`, inactive
// copies of the two templates at the scene root (so the caller may destroy its templates at once),
// then icons and bursts cloned from the copies under the holder. Every per-icon routine waits
// index x deltaTime seconds of real time first (when deltaTime > 0), and moves its icon on scaled
// time one step per frame, resting one frame on its end point. Once every icon has arrived the
// callback runs, the effect lingers 1 s of game time and destroys the holder with everything in
// it. Arrived icons are deactivated, bursts stay until the holder goes.
//
// Decisions of ours: a missing template is an error of the call (nothing is made); no callback
// runs nothing; a negative count counts as 0; a callback that raises is reported and the effect
// still lingers and removes its holder. When the component's object is deactivated or destroyed,
// every routine of the effect stops for good (no callback) and the inactive template copies at the
// scene root are destroyed; on deactivation the holder stays where it is.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Routine.h"

namespace components {

class CurrencyCollect : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // The five numbers after `to` mean what each component says. std::invalid_argument when a
    // template is missing, std::logic_error when the component's object is inactive.
    void BoombToCollectCurrency(engine::SceneObject* flyTemplate, engine::SceneObject* bombTemplate, int count,
                                engine::Vector3 from, engine::Vector3 to, float first, float second, float third,
                                float fourth, float deltaTime, Callback callback);

protected:
    using Transform = engine::Transform;
    using SceneObject = engine::SceneObject;
    using Vector3 = engine::Vector3;
    // Icons that finished a phase, in the order they finished.
    using IconList = std::shared_ptr<std::vector<engine::Ref<Transform>>>;

    // The inactive copies of the templates an effect clones its icons and bursts from; whatever
    // is left of them goes when the effect ends, finished or stopped.
    struct TemplateCopies {
        engine::Ref<SceneObject> icon;
        engine::Ref<SceneObject> burst;
        TemplateCopies(SceneObject& flyTemplate, SceneObject& bombTemplate);
        ~TemplateCopies();
        TemplateCopies(const TemplateCopies&) = delete;
        TemplateCopies& operator=(const TemplateCopies&) = delete;
        static void Drop(engine::Ref<SceneObject>& copy);
    };

    Transform* CreateParentOfCurrency(Vector3 point);
    virtual engine::Routine CollectCurrencyRoutine(engine::Ref<Transform> holder, engine::Ref<SceneObject> flyTemplate,
                                                   engine::Ref<SceneObject> bombTemplate, int count, Vector3 from,
                                                   Vector3 to, float first, float second, float third, float fourth,
                                                   float deltaTime, Callback callback) = 0;
    engine::Routine WaitAllRoutine(IconList list, int count);

    // The stagger of icon `index`.
    engine::Routine Stagger(int index, float deltaTime);
    // A clone of `source`, active, under the holder at that world position; null when either is gone.
    static Transform* Spawn(const engine::Ref<SceneObject>& source, const engine::Ref<Transform>& holder,
                            Vector3 position);
    // Places the icon at `at(timer)` once per frame while the timer, advanced by the frame's
    // scaled time and held to `duration`, is below `duration`; ends early if the icon is gone.
    engine::Routine MoveIcon(engine::Ref<Transform> icon, float duration, std::function<Vector3(float)> at);
    // A burst where the icon is, the icon hidden and listed as arrived.
    static void Arrive(const IconList& list, const engine::Ref<Transform>& icon, const engine::Ref<SceneObject>& burst,
                       const engine::Ref<Transform>& holder);
    // The callback, the linger, the holder's removal.
    engine::Routine FinishEffect(engine::Ref<Transform> holder, Callback callback);
};

}  // namespace components
