/*
 * Runs the currency effect as two waves of coroutines started by one controlling routine. The
 * first wave spawns the icons and scatters them, each adding itself to a shared list when it
 * lands; the second takes the icons from that list and flies them to the target, filling a second
 * list on arrival. The controller waits on each list before going on, and drops each template copy
 * once its wave is over. Both waves move icons through MoveStraight.
 */
#include "src/components/motion/RandomRangeCollect.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

namespace components {

namespace {
// A point of the unit disc, from the engine's shared generator.
engine::Vector2 InsideUnitCircle() {
    // Draws from the enclosing square and rejects points outside the disc, which keeps the density
    // even; about 79% of draws pass, so the loop seldom repeats.
    while (true) {
        const engine::Vector2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (engine::Dot(p, p) <= 1) return p;
    }
}
}  // namespace

RandomRangeCollect* RandomRangeCollect::getRandomRangeCollect(engine::SceneObject& object) {
    if (auto* found = object.GetComponent<RandomRangeCollect>()) return found;
    return object.AddComponent<RandomRangeCollect>();
}

engine::Routine RandomRangeCollect::CollectCurrencyRoutine(engine::Ref<Transform> holder,
                                                           engine::Ref<SceneObject> flyTemplate,
                                                           engine::Ref<SceneObject> bombTemplate, int count,
                                                           Vector3 from, Vector3 to, float range, float speedToBoom,
                                                           float timeToStop, float speedToCollect, float deltaTime,
                                                           Callback callback) {
    // Shared ownership lets the separately started routines and this one work on the same list
    // across suspensions.
    auto currencyObj = std::make_shared<std::vector<engine::Ref<Transform>>>();
    // Both templates are dereferenced here without a check, so the caller must pass live ones.
    TemplateCopies copies(*flyTemplate, *bombTemplate);
    for (int index = 0; index < count; ++index) {
        StartCoroutine(BoomOneRoutine(currencyObj, index, copies.icon, holder, from, range, speedToBoom, deltaTime));
    }
    // Awaited as named routines: GCC 12 destroys temporaries of a co_await expression twice.
    engine::Routine scattered = WaitAllRoutine(currencyObj, count);
    co_await std::move(scattered);
    // The icon copy must last until the scatter wait ends, because staggered routines spawn from
    // it late. The burst copy is still needed for arrivals.
    TemplateCopies::Drop(copies.icon);
    co_await engine::WaitForSeconds{timeToStop};
    // Arrivals need a list of their own, since the first one is already filled by the scatter.
    auto arrived = std::make_shared<std::vector<engine::Ref<Transform>>>();
    for (int index = 0; index < count; ++index) {
        // The index follows landing order, not spawn order, because icons were appended as they
        // finished.
        StartCoroutine(CollectOneRoutine(arrived, index, (*currencyObj)[static_cast<std::size_t>(index)], to,
                                         copies.burst, holder, speedToCollect, deltaTime));
    }
    engine::Routine collected = WaitAllRoutine(arrived, count);
    co_await std::move(collected);
    TemplateCopies::Drop(copies.burst);
    engine::Routine finish = FinishEffect(holder, std::move(callback));
    co_await std::move(finish);
}

engine::Routine RandomRangeCollect::BoomOneRoutine(IconList list, int index, engine::Ref<SceneObject> oldObj,
                                                   engine::Ref<Transform> holder, Vector3 from, float range,
                                                   float speedToBoom, float deltaTime) {
    engine::Routine stagger = Stagger(index, deltaTime);
    co_await std::move(stagger);
    const engine::Ref<Transform> icon = Spawn(oldObj, holder, from);
    if (!icon) co_return;
    const engine::Vector2 p = InsideUnitCircle();
    const Vector3 scatter{from.x + p.x * range, from.y + p.y * range, from.z + 0 * range};
    engine::Routine move = MoveStraight(icon, scatter, speedToBoom);
    co_await std::move(move);
    // The icon may have been destroyed while this routine was suspended, so it is tested again
    // before being listed.
    if (!icon) co_return;
    list->push_back(icon);
}

engine::Routine RandomRangeCollect::CollectOneRoutine(IconList list, int index, engine::Ref<Transform> icon, Vector3 to,
                                                      engine::Ref<SceneObject> oldBombObj,
                                                      engine::Ref<Transform> holder, float speedToCollect,
                                                      float deltaTime) {
    engine::Routine stagger = Stagger(index, deltaTime);
    co_await std::move(stagger);
    engine::Routine move = MoveStraight(icon, to, speedToCollect);
    co_await std::move(move);
    Arrive(list, icon, oldBombObj, holder);
}

engine::Routine RandomRangeCollect::MoveStraight(engine::Ref<Transform> icon, Vector3 end, float speed) {
    Transform* moving = icon.Get();
    if (!moving) co_return;
    const Vector3 start = moving->GetPosition();
    // Written as a negation so that NaN also takes the instant branch; it also keeps zero out of
    // the division below.
    if (!(speed > 0)) {
        moving->SetPosition(end);
        co_return;
    }
    // A distance of 10 at speed 5 gives 2 seconds; at timer 1 the icon is halfway, and the clamp
    // stops a late frame from overshooting.
    const float duration = engine::Distance(start, end) / speed;
    engine::Routine move = MoveIcon(icon, duration, [start, end, duration](float timer) {
        return start + (end - start) * engine::Clamp01(timer / duration);
    });
    co_await std::move(move);
}

}  // namespace components
