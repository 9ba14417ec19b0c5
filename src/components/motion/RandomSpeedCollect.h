#pragma once
// The one-phase currency collect effect: every icon leaves `from` with a random start velocity
// (a point of the unit sphere scaled by speedx, speedy, speedz) and curves onto `to` with the
// constant acceleration that brings it there after `usetime` seconds of game time. Numbers
// after `to`: speedx, speedy, speedz, usetime, deltaTime. With a usetime of 0 or less an icon
// bursts at `from` as soon as it is made. See CurrencyCollect for what all effects share.
#include "src/components/motion/CurrencyCollect.h"

namespace components {

class RandomSpeedCollect : public CurrencyCollect {
public:
    // The one on the object, added when it has none.
    static RandomSpeedCollect* getRandomSpeedCollect(engine::SceneObject& object);

protected:
    engine::Routine CollectCurrencyRoutine(engine::Ref<Transform> holder, engine::Ref<SceneObject> flyTemplate,
                                           engine::Ref<SceneObject> bombTemplate, int count, Vector3 from, Vector3 to,
                                           float speedx, float speedy, float speedz, float usetime, float deltaTime,
                                           Callback callback) override;
    engine::Routine CollectOneRoutine(IconList list, int index, engine::Ref<SceneObject> oldObj,
                                      engine::Ref<SceneObject> oldBombObj, engine::Ref<Transform> holder, Vector3 from,
                                      Vector3 to, float speedx, float speedy, float speedz, float usetime,
                                      float deltaTime);
};

}  // namespace components
