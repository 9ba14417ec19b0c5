#include "src/Extends/SceneObjectLuaExtensions.h"

#include "src/Extends/LuaTableExt.h"
#include "src/Extends/OnDestroyExt.h"
#include "src/Extends/StartExt.h"
#include "src/Extends/TimerExt.h"

namespace Extends {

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

void SceneObjectLuaExtensions::setTheSameTransform(engine::SceneObject& object, engine::SceneObject& other) {
    engine::Transform& to = object.GetTransform();
    const engine::Transform& from = other.GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
}

}  // namespace Extends
