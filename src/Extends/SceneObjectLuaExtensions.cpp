#include "src/Extends/SceneObjectLuaExtensions.h"

#include <algorithm>

#include "platform/engine/render/Canvas.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/SortingGroup.h"
#include "src/Extends/LuaTableExt.h"
#include "src/Extends/OnDestroyExt.h"
#include "src/Extends/StartExt.h"
#include "src/Extends/TimerExt.h"
#include "src/components/view/NoDrawingRayCast.h"

namespace Extends {

namespace {

void SortingWalk(engine::Transform& node, int order, bool canvases, bool groups, bool top) {
    engine::SceneObject& object = node.GetSceneObject();
    if (canvases) {
        engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
        if (canvas && canvas->GetOverrideSorting()) {
            canvas->SetSortingOrder(order);
            canvases = top;
        }
    }
    if (groups) {
        if (engine::SortingGroup* group = object.GetComponent<engine::SortingGroup>()) {
            group->SetSortingOrder(order);
            groups = top;
        }
    }
    if (!canvases && !groups) return;
    for (engine::Transform* child : node.Children()) SortingWalk(*child, order, canvases, groups, false);
}

std::vector<engine::ParticleSystem*> ParticleSystemsOf(engine::SceneObject& object) {
    return object.GetComponentsInChildren<engine::ParticleSystem>(false);
}

}  // namespace

StartExt* SceneObjectLuaExtensions::getStartExt(engine::SceneObject& object) { return StartExt::GetOrAdd(object); }

OnDestroyExt* SceneObjectLuaExtensions::getOnDestroyExt(engine::SceneObject& object) {
    return OnDestroyExt::GetOrAdd(object);
}

void SceneObjectLuaExtensions::setLuaTable(engine::SceneObject& object, lua::Table table) {
    LuaTableExt::GetOrAdd(object)->table = std::move(table);
}

lua::Table SceneObjectLuaExtensions::getLuaTable(engine::SceneObject& object) {
    return LuaTableExt::GetOrAdd(object)->table;
}

std::shared_ptr<CountTimerInfo> SceneObjectLuaExtensions::addSchedule(engine::SceneObject& object, lua::Function fn,
                                                                      float second, int looptime, bool isunscale) {
    return TimerExt::GetOrAdd(object)->addSchedule(second, looptime, std::move(fn), isunscale);
}

void SceneObjectLuaExtensions::setSortingOrder(engine::SceneObject& object, int order) {
    SortingWalk(object.GetTransform(), order, true, true, true);
}

int SceneObjectLuaExtensions::getSortingOrder(engine::SceneObject& object) {
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = object.AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(0);
    }
    return canvas->GetSortingOrder();
}

void SceneObjectLuaExtensions::setEatTouch(engine::SceneObject& object, bool eat) {
    auto* target = object.GetComponent<components::NoDrawingRayCast>();
    if (!target) target = object.AddComponent<components::NoDrawingRayCast>();
    target->SetRaycastTarget(eat);
}

void SceneObjectLuaExtensions::playParticleEmission(engine::SceneObject& object) {
    for (engine::ParticleSystem* system : ParticleSystemsOf(object)) system->emission().enabled = true;
}

void SceneObjectLuaExtensions::stopParticleEmission(engine::SceneObject& object) {
    for (engine::ParticleSystem* system : ParticleSystemsOf(object)) system->emission().enabled = false;
}

float SceneObjectLuaExtensions::getParticleMaxLeftTime(engine::SceneObject& object) {
    float longest = 0;
    for (engine::ParticleSystem* system : ParticleSystemsOf(object)) {
        // Only the constant of the setting counts, whatever its mode.
        longest = std::max(longest, system->main().startLifetime.constant());
    }
    return longest;
}

float SceneObjectLuaExtensions::stopParticleEmissionAndReturnMaxLeftTime(engine::SceneObject& object) {
    stopParticleEmission(object);
    return getParticleMaxLeftTime(object);
}

void SceneObjectLuaExtensions::setTheSameTransform(engine::SceneObject& object, engine::SceneObject& other) {
    engine::Transform& to = object.GetTransform();
    const engine::Transform& from = other.GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
}

}  // namespace Extends
