#pragma once
// The members scripts call with method syntax on any scene object (the object comes first):
// attaching Lua functions to the object's forwarders, timed repeats, its Lua table, and a few
// helpers that are not event attachments.
#include <memory>
#include <utility>

#include "platform/engine/core/SceneObject.h"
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

    // The order onto the object's own override-sorting canvas and sorting group, and in every
    // branch below onto the nearest override-sorting canvas and the nearest sorting group.
    static void setSortingOrder(engine::SceneObject& object, int order);
    // The order of the object's canvas; an object without one gets an override-sorting canvas at 0.
    static int getSortingOrder(engine::SceneObject& object);

    // Makes the object catch pointer rays over its rectangle (or let them pass), through a
    // graphic that draws nothing, added when missing.
    static void setEatTouch(engine::SceneObject& object, bool eat);

    // Over the particle systems of the object and its active descendants.
    static void playParticleEmission(engine::SceneObject& object);
    static void stopParticleEmission(engine::SceneObject& object);
    // The largest constant start lifetime, from 0 up (0 without systems).
    static float getParticleMaxLeftTime(engine::SceneObject& object);
    static float stopParticleEmissionAndReturnMaxLeftTime(engine::SceneObject& object);

    // Copies other's local position, rotation and scale, in that order; parents stay.
    static void setTheSameTransform(engine::SceneObject& object, engine::SceneObject& other);

private:
    SceneObjectLuaExtensions() = delete;
};

}  // namespace Extends
