/*
 * Adds script-facing members to the scene object's Lua class: event slots, schedules, followers
 * and scene loading among them. Event members come from Pair, which ties one lua::Function field
 * of one forwarder type to an attach name and, where given, a remove name; the component's engine
 * hook later calls the stored function. Follower and scene-loading members are small lambdas that
 * fetch or add a component on the object and pass the arguments on. Nothing is stored here: the
 * functions live in the components, so each belongs to a single scene object.
 */
#include "platform/engine/render/Camera.h"
#include "platform/lua/Class.h"
#include "src/Extends/AccelerationExt.h"
#include "src/Extends/CollisionExt.h"
#include "src/Extends/Collision2DExt.h"
#include "src/Extends/CommonExt.h"
#include "src/Extends/DragExt.h"
#include "src/Extends/FixedUpdateExt.h"
#include "src/Extends/LateUpdateExt.h"
#include "src/Extends/LoadSceneExt.h"
#include "src/Extends/AnimationExt.h"
#include "src/Extends/OnDestroyExt.h"
#include "src/Extends/ParticleCollisionExt.h"
#include "src/Extends/ParticleTriggerExt.h"
#include "src/Extends/PointerExt.h"
#include "src/Extends/PositionOffectExt.h"
#include "src/Extends/RotationOffectExt.h"
#include "src/Extends/ScaleOffectExt.h"
#include "src/Extends/SceneObjectLuaExtensions.h"
#include "src/Extends/StartExt.h"
#include "src/Extends/Trigger2DExt.h"
#include "src/Extends/TriggerExt.h"
#include "src/Extends/UpdateExt.h"
#include "src/Extends/VisibleExt.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

namespace {

using engine::SceneObject;
using Extends::SceneObjectLuaExtensions;
using SceneObjectClass = lua::Class<SceneObject>;

// "<event>_Lua" stores a function or nil in the slot; "<event>_Remove_Lua", when the event has
// one, stores nil. Both add the forwarder when it is missing.
template <class T, lua::Function T::*Slot>
void Pair(SceneObjectClass& members, const char* attach, const char* remove) {
    // T and Slot are template arguments, so each pair yields its own plain function and the target
    // field is fixed at compile time. A field that is not a lua::Function of T does not compile.
    members.Method(attach, &SceneObjectLuaExtensions::Attach<T, Slot>);
    // A null name means the event gets no remove member.
    if (remove) {
        // The braces build an unset lua::Function. Only this slot is emptied:
        // OnPointerExit_Remove_Lua clears exitFunc and leaves the other slots of the same
        // PointerExt as they were.
        members.Method(remove, [](SceneObject& object) { SceneObjectLuaExtensions::Attach<T, Slot>(object, {}); });
    }
}

}  // namespace

void RegisterSceneObjectLuaExtensions(lua::State& state) {
    using namespace Extends;
    // Takes no Lua name, unlike the "Extends.StartExt" registration, because the members go onto a
    // class that is already exported. The engine's classes therefore have to be registered on this
    // state first.
    SceneObjectClass members(state);

    // A slot holds one function, so attaching a second one replaces the first. The listener lists
    // of StartExt are the way to have several functions on one event.
    Pair<UpdateExt, &UpdateExt::updateFunc>(members, "Update_Lua", "Update_Remove_Lua");
    Pair<LateUpdateExt, &LateUpdateExt::lateUpdateFunc>(members, "LateUpdate_Lua", "LateUpdate_Remove_Lua");
    Pair<FixedUpdateExt, &FixedUpdateExt::fixedUpdateFunc>(members, "FixedUpdate_Lua", "FixedUpdate_Remove_Lua");
    // Scripts find a member by its exact text, so the lower-case "a" in this pair is part of the
    // interface; changing it breaks the scripts that call it.
    Pair<AccelerationExt, &AccelerationExt::accelerationFunc>(members, "Onacceleration_Lua", "Onacceleration_Remove_Lua");
    // Both visibility events use one VisibleExt with two fields. The field and the Lua name must
    // be kept in step by hand, since swapping visibleFunc and invisibleFunc would still compile.
    Pair<VisibleExt, &VisibleExt::visibleFunc>(members, "OnBecameVisible_Lua", "OnBecameVisible_Remove_Lua");
    Pair<VisibleExt, &VisibleExt::invisibleFunc>(members, "OnBecameInvisible_Lua", "OnBecameInvisible_Remove_Lua");
    Pair<AnimationExt, &AnimationExt::animationEventFunc>(members, "AnimationEvent_Lua", "AnimationEvent_Remove_Lua");
    // The three application events have no remove member; a script clears one by passing nil to
    // the attach member.
    Pair<CommonExt, &CommonExt::pauseFunc>(members, "OnApplicationPause_Lua", nullptr);
    Pair<CommonExt, &CommonExt::focusFunc>(members, "OnApplicationFocus_Lua", nullptr);
    Pair<CommonExt, &CommonExt::quitFunc>(members, "OnApplicationQuit_Lua", nullptr);
    // The five pointer events share one PointerExt, so attaching several of them to an object adds
    // a single component.
    Pair<PointerExt, &PointerExt::enterFunc>(members, "OnPointerEnter_Lua", "OnPointerEnter_Remove_Lua");
    Pair<PointerExt, &PointerExt::exitFunc>(members, "OnPointerExit_Lua", "OnPointerExit_Remove_Lua");
    Pair<PointerExt, &PointerExt::downFunc>(members, "OnPointerDown_Lua", "OnPointerDown_Remove_Lua");
    Pair<PointerExt, &PointerExt::upFunc>(members, "OnPointerUp_Lua", "OnPointerUp_Remove_Lua");
    Pair<PointerExt, &PointerExt::clickFunc>(members, "OnPointerClick_Lua", "OnPointerClick_Remove_Lua");
    Pair<DragExt, &DragExt::beginFunc>(members, "OnBeginDrag_Lua", "OnBeginDrag_Remove_Lua");
    Pair<DragExt, &DragExt::dragFunc>(members, "OnDrag_Lua", "OnDrag_Remove_Lua");
    Pair<DragExt, &DragExt::endFunc>(members, "OnEndDrag_Lua", "OnEndDrag_Remove_Lua");
    Pair<CollisionExt, &CollisionExt::enterFunc>(members, "OnCollisionEnter_Lua", "OnCollisionEnter_Remove_Lua");
    Pair<CollisionExt, &CollisionExt::stayFunc>(members, "OnCollisionStay_Lua", "OnCollisionStay_Remove_Lua");
    Pair<CollisionExt, &CollisionExt::exitFunc>(members, "OnCollisionExit_Lua", "OnCollisionExit_Remove_Lua");
    // The 2D events go to a separate component from the 3D ones. An object with both
    // OnCollisionEnter_Lua and OnCollisionEnter2D_Lua carries a CollisionExt and a Collision2DExt,
    // and clearing one does not touch the other.
    Pair<Collision2DExt, &Collision2DExt::enterFunc>(members, "OnCollisionEnter2D_Lua", "OnCollisionEnter2D_Remove_Lua");
    Pair<Collision2DExt, &Collision2DExt::stayFunc>(members, "OnCollisionStay2D_Lua", "OnCollisionStay2D_Remove_Lua");
    Pair<Collision2DExt, &Collision2DExt::exitFunc>(members, "OnCollisionExit2D_Lua", "OnCollisionExit2D_Remove_Lua");
    Pair<TriggerExt, &TriggerExt::enterFunc>(members, "OnTriggerEnter_Lua", "OnTriggerEnter_Remove_Lua");
    Pair<TriggerExt, &TriggerExt::stayFunc>(members, "OnTriggerStay_Lua", "OnTriggerStay_Remove_Lua");
    Pair<TriggerExt, &TriggerExt::exitFunc>(members, "OnTriggerExit_Lua", "OnTriggerExit_Remove_Lua");
    Pair<Trigger2DExt, &Trigger2DExt::enterFunc>(members, "OnTriggerEnter2D_Lua", "OnTriggerEnter2D_Remove_Lua");
    Pair<Trigger2DExt, &Trigger2DExt::stayFunc>(members, "OnTriggerStay2D_Lua", "OnTriggerStay2D_Remove_Lua");
    Pair<Trigger2DExt, &Trigger2DExt::exitFunc>(members, "OnTriggerExit2D_Lua", "OnTriggerExit2D_Remove_Lua");
    Pair<ParticleTriggerExt, &ParticleTriggerExt::triggerFunc>(members, "OnParticleTrigger_Lua",
                                                               "OnParticleTrigger_Remove_Lua");
    Pair<ParticleCollisionExt, &ParticleCollisionExt::collisionFunc>(members, "OnParticleCollision_Lua",
                                                                     "OnParticleCollision_Remove_Lua");

    // Start, enable and disable have no attach member above. A script takes the StartExt from here
    // and adds to its lists instead.
    members.Method("getStartExt", &SceneObjectLuaExtensions::getStartExt)
        .Method("getOnDestroyExt", &SceneObjectLuaExtensions::getOnDestroyExt)
        .Method("setLuaTable", &SceneObjectLuaExtensions::setLuaTable)
        .Method("getLuaTable", &SceneObjectLuaExtensions::getLuaTable)
        // Chosen by count: four arguments count game time, five say which.
        .Method("addSchedule", [](SceneObject& object, lua::Function fn, float second, int looptime) {
            // The pointer registered after this one has a fixed parameter list, so the shorter
            // call needs its own wrapper. The object counts as an argument: object, fn, second and
            // looptime make the four.
            return SceneObjectLuaExtensions::addSchedule(object, std::move(fn), second, looptime);
        })
        .Method("addSchedule", &SceneObjectLuaExtensions::addSchedule)
        .Method("setSortingOrder", &SceneObjectLuaExtensions::setSortingOrder)
        .Method("getSortingOrder", &SceneObjectLuaExtensions::getSortingOrder)
        .Method("setEatTouch", &SceneObjectLuaExtensions::setEatTouch)
        .Method("playParticleEmission", &SceneObjectLuaExtensions::playParticleEmission)
        .Method("stopParticleEmission", &SceneObjectLuaExtensions::stopParticleEmission)
        .Method("getParticleMaxLeftTime", &SceneObjectLuaExtensions::getParticleMaxLeftTime)
        .Method("stopParticleEmissionAndReturnMaxLeftTime",
                &SceneObjectLuaExtensions::stopParticleEmissionAndReturnMaxLeftTime)
        .Method("setTheSameTransform", &SceneObjectLuaExtensions::setTheSameTransform);

    // Followers: get-or-add, then the follower's operation of the same name.
    using engine::Camera;
    using engine::Transform;
    // Get-or-add holds for the stop and refresh members too: StopPositionAction on an object
    // without a follower first adds one, then stops it.
    members
        .Method("KeepPositionOffest", [](SceneObject& object, Transform& target, float x, float y, float z) {
            PositionOffectExt::GetOrAdd(object)->KeepPositionOffest(target, x, y, z);
        })
        .Method("KeepPositionFollow", [](SceneObject& object, Transform& target, float speed, float stopDistance,
                                         lua::Function arrive, lua::Function lost) {
            // arrive and lost have the same type, so the compiler does not notice if they are
            // swapped; keep arrive first. They are moved because the wrapper has no further use
            // for them.
            PositionOffectExt::GetOrAdd(object)->KeepPositionFollow(target, speed, stopDistance, std::move(arrive),
                                                                   std::move(lost));
        })
        .Method("KeepScreenPositionOffest", [](SceneObject& object, Transform& target, Camera* toWorld, Camera* toScreen,
                                               float x, float y, float z) {
            // The cameras come as pointers and the target as a reference, so a camera may be null
            // here and is passed on as it is. The two cameras share a type, so their order,
            // toWorld then toScreen, needs the same care as the callbacks above.
            PositionOffectExt::GetOrAdd(object)->KeepScreenPositionOffest(target, toWorld, toScreen, x, y, z);
        })
        .Method("StopPositionAction",
                [](SceneObject& object) { PositionOffectExt::GetOrAdd(object)->StopPositionAction(); })
        .Method("PositionAction_RefreshInLateUpdate", [](SceneObject& object, bool late) {
            // Writes the field directly. The flag belongs to the position follower alone; an
            // object that also follows rotation has a second flag, set by
            // RotationAction_RefreshInLateUpdate. It can be set before any follow begins, because
            // the component is added when needed.
            PositionOffectExt::GetOrAdd(object)->mRefresh_inLateUpdate = late;
        })
        .Method("KeepStaticRotationEuler", [](SceneObject& object, float x, float y, float z) {
            // The one rotation operation without a target: it takes just the three angles.
            RotationOffectExt::GetOrAdd(object)->KeepStaticRotationEuler(x, y, z);
        })
        .Method("KeepRotationSame", [](SceneObject& object, Transform& target, bool localFollow) {
            RotationOffectExt::GetOrAdd(object)->KeepRotationSame(target, localFollow);
        })
        .Method("KeepRotationOffest_Forward", [](SceneObject& object, Transform& target) {
            // This wrapper and the five after it differ only in the axis named. The Lua name and
            // the method called must agree, as all six have the same signature and a mix-up would
            // compile.
            RotationOffectExt::GetOrAdd(object)->KeepRotationOffest_Forward(target);
        })
        .Method("KeepRotationOffest_Up", [](SceneObject& object, Transform& target) {
            RotationOffectExt::GetOrAdd(object)->KeepRotationOffest_Up(target);
        })
        .Method("KeepRotationOffest_Right", [](SceneObject& object, Transform& target) {
            RotationOffectExt::GetOrAdd(object)->KeepRotationOffest_Right(target);
        })
        .Method("KeepRotationOffest_Back", [](SceneObject& object, Transform& target) {
            RotationOffectExt::GetOrAdd(object)->KeepRotationOffest_Back(target);
        })
        .Method("KeepRotationOffest_Down", [](SceneObject& object, Transform& target) {
            RotationOffectExt::GetOrAdd(object)->KeepRotationOffest_Down(target);
        })
        .Method("KeepRotationOffest_Left", [](SceneObject& object, Transform& target) {
            RotationOffectExt::GetOrAdd(object)->KeepRotationOffest_Left(target);
        })
        .Method("StopRotationAction",
                [](SceneObject& object) { RotationOffectExt::GetOrAdd(object)->StopRotationAction(); })
        .Method("RotationAction_RefreshInLateUpdate", [](SceneObject& object, bool late) {
            RotationOffectExt::GetOrAdd(object)->mRefresh_inLateUpdate = late;
        })
        .Method("KeepScaleOffest", [](SceneObject& object, Transform& target, float x, float y, float z) {
            // The scale follower offers only this and its stop member; there is no late-update
            // switch for it as there is for position and rotation.
            ScaleOffectExt::GetOrAdd(object)->KeepScaleOffest(target, x, y, z);
        })
        .Method("StopScaleAction", [](SceneObject& object) { ScaleOffectExt::GetOrAdd(object)->StopScaleAction(); });

    // By count, and with the larger count by whether the last argument is a mode (a number) or
    // a parameters record.
    using engine::LoadSceneMode;
    using engine::LoadSceneParameters;
    // The object counts as an argument here too. LoadScene with a name has two, and with a mode or
    // a record three; LoadSceneAsync has three with a name and function, and four with a mode or a
    // record. An overload with the same count and the same kind of last argument could not be told
    // apart from these.
    members
        .Method("LoadScene", [](SceneObject& object, const std::string& name) {
            LoadSceneExt::GetOrAdd(object)->LoadScene(name);
        })
        .Method("LoadScene", [](SceneObject& object, const std::string& name, LoadSceneMode mode) {
            LoadSceneExt::GetOrAdd(object)->LoadScene(name, mode);
        })
        .Method("LoadScene", [](SceneObject& object, const std::string& name, const LoadSceneParameters& parameters) {
            LoadSceneExt::GetOrAdd(object)->LoadScene(name, parameters);
        })
        .Method("LoadSceneAsync", [](SceneObject& object, const std::string& name, lua::Function fn) {
            // The async forms return the loader's result to the script, while the LoadScene forms
            // return nothing. The function comes straight after the name in all three, so the
            // optional last argument never shifts it.
            return LoadSceneExt::GetOrAdd(object)->LoadSceneAsync(name, std::move(fn));
        })
        .Method("LoadSceneAsync",
                [](SceneObject& object, const std::string& name, lua::Function fn, LoadSceneMode mode) {
                    // The mode is a number in Lua, which is what separates this call from the one
                    // with a parameters record.
                    return LoadSceneExt::GetOrAdd(object)->LoadSceneAsync(name, std::move(fn), mode);
                })
        .Method("LoadSceneAsync", [](SceneObject& object, const std::string& name, lua::Function fn,
                                     const LoadSceneParameters& parameters) {
            return LoadSceneExt::GetOrAdd(object)->LoadSceneAsync(name, std::move(fn), parameters);
        });
}

}  // namespace bind
