/*
 * Runs the currency effect as a single wave: the controlling routine starts one coroutine per
 * icon, and each waits its stagger, spawns, flies a parabola and reports its arrival in a shared
 * list. The controller waits on that list, drops both template copies and then finishes the effect
 * with the callback. The flight is a closed formula of elapsed time, so frame rate does not change
 * its shape.
 */
#include "src/components/motion/RandomSpeedCollect.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

namespace components {

namespace {
// A point of the unit ball, from the engine's shared generator.
engine::Vector3 InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the points evenly spread through the ball; about 52%
    // of draws pass, so two tries are typical.
    while (true) {
        const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (engine::SqrMagnitude(p) <= 1) return p;
    }
}
}  // namespace

RandomSpeedCollect* RandomSpeedCollect::getRandomSpeedCollect(engine::SceneObject& object) {
    if (auto* found = object.GetComponent<RandomSpeedCollect>()) return found;
    return object.AddComponent<RandomSpeedCollect>();
}

engine::Routine RandomSpeedCollect::CollectCurrencyRoutine(engine::Ref<Transform> holder,
                                                           engine::Ref<SceneObject> flyTemplate,
                                                           engine::Ref<SceneObject> bombTemplate, int count,
                                                           Vector3 from, Vector3 to, float speedx, float speedy,
                                                           float speedz, float usetime, float deltaTime,
                                                           Callback callback) {
    auto arrived = std::make_shared<std::vector<engine::Ref<Transform>>>();
    TemplateCopies copies(*flyTemplate, *bombTemplate);
    for (int index = 0; index < count; ++index) {
        StartCoroutine(CollectOneRoutine(arrived, index, copies.icon, copies.burst, holder, from, to, speedx, speedy,
                                         speedz, usetime, deltaTime));
    }
    // Awaited as named routines: GCC 12 destroys temporaries of a co_await expression twice.
    engine::Routine collected = WaitAllRoutine(arrived, count);
    co_await std::move(collected);
    // Neither copy can go earlier: late icons still spawn from one while early arrivals already
    // use the other.
    TemplateCopies::Drop(copies.icon);
    TemplateCopies::Drop(copies.burst);
    engine::Routine finish = FinishEffect(holder, std::move(callback));
    co_await std::move(finish);
}

engine::Routine RandomSpeedCollect::CollectOneRoutine(IconList list, int index, engine::Ref<SceneObject> oldObj,
                                                      engine::Ref<SceneObject> oldBombObj,
                                                      engine::Ref<Transform> holder, Vector3 from, Vector3 to,
                                                      float speedx, float speedy, float speedz, float usetime,
                                                      float deltaTime) {
    engine::Routine stagger = Stagger(index, deltaTime);
    co_await std::move(stagger);
    const engine::Ref<Transform> icon = Spawn(oldObj, holder, from);
    if (!icon) co_return;
    const Vector3 u = InsideUnitSphere();
    // Scaling each axis separately turns the ball into an ellipsoid, so a speed of 0 removes the
    // random launch on that axis.
    const Vector3 bV{u.x * speedx, u.y * speedy, u.z * speedz};
    const float T = usetime;
    // Solves to = from + bV * T + a * T * T / 2 for a, axis by axis. With from 0, to 10, bV 2 and
    // T 2, a is 2 * (10 - 4) / 4 = 3, and at timer 2 the position is 4 + 0.5 * 3 * 4 = 10.
    const Vector3 a{2 * ((to.x - from.x) - bV.x * T) / (T * T), 2 * ((to.y - from.y) - bV.y * T) / (T * T),
                    2 * ((to.z - from.z) - bV.z * T) / (T * T)};
    engine::Routine move = MoveIcon(icon, T, [from, bV, a](float timer) {
        return Vector3{from.x + bV.x * timer + 0.5f * a.x * timer * timer,
                       from.y + bV.y * timer + 0.5f * a.y * timer * timer,
                       from.z + bV.z * timer + 0.5f * a.z * timer * timer};
    });
    co_await std::move(move);
    Arrive(list, icon, oldBombObj, holder);
}

}  // namespace components
