#pragma once
// The members scripts call with method syntax on any scene object (the object comes first):
// attaching Lua functions to the object's forwarders, timed repeats, its Lua table, and a few
// helpers that are not event attachments.
#include <memory>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/lua/Function.h"
#include "platform/lua/Table.h"
#include "src/Extends/CountTimerInfo.h"

namespace Extends {

class OnDestroyExt;
class StartExt;

class SceneObjectLuaExtensions {
public:
    // Finds or adds the forwarder T and stores fn (nil detaches) in its slot. The slot's old
    // handle is dropped, not released.
    template <class T, lua::Function T::*Slot>
    static void Attach(engine::SceneObject& object, lua::Function fn) {
        T::GetOrAdd(object)->*Slot = std::move(fn);
    }

    static StartExt* getStartExt(engine::SceneObject& object);
    static OnDestroyExt* getOnDestroyExt(engine::SceneObject& object);

    static void setLuaTable(engine::SceneObject& object, lua::Table table);
    static lua::Table getLuaTable(engine::SceneObject& object);

    static std::shared_ptr<CountTimerInfo> addSchedule(engine::SceneObject& object, lua::Function fn, float second,
                                                       int looptime, bool isunscale = false);

    // Copies other's local position, rotation and scale, in that order; parents stay.
    static void setTheSameTransform(engine::SceneObject& object, engine::SceneObject& other);

private:
    SceneObjectLuaExtensions() = delete;
};

}  // namespace Extends
