#pragma once
// The two-phase currency collect effect: the icons scatter from `from` to random points within
// `range` of it (in the plane of constant z through `from`) at `speedToBoom`, pause `timeToStop`
// seconds of game time, then fly in straight lines to `to` at `speedToCollect`, staggered in the
// order they finished scattering. Numbers after `to`: range, speedToBoom, timeToStop,
// speedToCollect, deltaTime. A speed of 0 or less makes that motion instant: the icon is put on
// its end point at once. See CurrencyCollect for what all effects share.
#include "src/components/motion/CurrencyCollect.h"

namespace components {

class RandomRangeCollect : public CurrencyCollect {
public:
    // The one on the object, added when it has none.
    static RandomRangeCollect* getRandomRangeCollect(engine::SceneObject& object);

protected:
    engine::Routine CollectCurrencyRoutine(engine::Ref<Transform> holder, engine::Ref<SceneObject> flyTemplate,
                                           engine::Ref<SceneObject> bombTemplate, int count, Vector3 from, Vector3 to,
                                           float range, float speedToBoom, float timeToStop, float speedToCollect,
                                           float deltaTime, Callback callback) override;
    engine::Routine BoomOneRoutine(IconList list, int index, engine::Ref<SceneObject> oldObj,
                                   engine::Ref<Transform> holder, Vector3 from, float range, float speedToBoom,
                                   float deltaTime);
    engine::Routine CollectOneRoutine(IconList list, int index, engine::Ref<Transform> icon, Vector3 to,
                                      engine::Ref<SceneObject> oldBombObj, engine::Ref<Transform> holder,
                                      float speedToCollect, float deltaTime);

private:
    // A straight move of the icon from where it is to `end` at `speed`.
    engine::Routine MoveStraight(engine::Ref<Transform> icon, Vector3 end, float speed);
};

}  // namespace components
