#include "src/Extends/ExtendsComponents.h"

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/behaviour/TaskRegistry.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/StoredRecord.h"
#include "src/Extends/AccelerationExt.h"
#include "src/Extends/AnimationExt.h"
#include "src/Extends/Collision2DExt.h"
#include "src/Extends/CollisionExt.h"
#include "src/Extends/CommonExt.h"
#include "src/Extends/DragExt.h"
#include "src/Extends/FixedUpdateExt.h"
#include "src/Extends/GameEvent.h"
#include "src/Extends/GameEventListener.h"
#include "src/Extends/LateUpdateExt.h"
#include "src/Extends/LoadSceneExt.h"
#include "src/Extends/LuaAction.h"
#include "src/Extends/LuaClip.h"
#include "src/Extends/LuaTableExt.h"
#include "src/Extends/LuaWrapper.h"
#include "src/Extends/OnDestroyExt.h"
#include "src/Extends/ParticleCollisionExt.h"
#include "src/Extends/ParticleTriggerExt.h"
#include "src/Extends/PointerExt.h"
#include "src/Extends/PositionOffectExt.h"
#include "src/Extends/ReferObjects.h"
#include "src/Extends/RotationOffectExt.h"
#include "src/Extends/ScaleOffectExt.h"
#include "src/Extends/SharedLuaValue.h"
#include "src/Extends/StartExt.h"
#include "src/Extends/TimerExt.h"
#include "src/Extends/Trigger2DExt.h"
#include "src/Extends/TriggerExt.h"
#include "src/Extends/UpdateExt.h"
#include "src/Extends/VisibleExt.h"

namespace Extends {

namespace {
// Tree nodes and variables a scene may name. A Lua value has no scene form: the two Lua variable
// kinds take only a null value there.
template <class T>
void RegisterLuaTask(const char* name) {
    engine::TaskRegistry::Register<T>(name)
        .Field("ScriptPath", &T::ScriptPath)
        .Field("sharedArguments", &T::sharedArguments);
}
void RegisterLuaTasks() {
    RegisterLuaTask<LuaAction>("LuaAction");
    RegisterLuaTask<LuaConditional>("LuaConditional");
    engine::SharedVariableRegistry::Register<SharedLuaFunction>("SharedLuaFunction");
    engine::SharedVariableRegistry::Register<SharedLuaTable>("SharedLuaTable");
}
}  // namespace

void RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<StartExt>("StartExt");
    ComponentRegistry::Register<OnDestroyExt>("OnDestroyExt");
    ComponentRegistry::Register<CommonExt>("CommonExt");
    ComponentRegistry::Register<UpdateExt>("UpdateExt");
    ComponentRegistry::Register<LateUpdateExt>("LateUpdateExt");
    ComponentRegistry::Register<FixedUpdateExt>("FixedUpdateExt");
    ComponentRegistry::Register<AccelerationExt>("AccelerationExt");
    ComponentRegistry::Register<TimerExt>("TimerExt");
    ComponentRegistry::Register<VisibleExt>("VisibleExt");
    ComponentRegistry::Register<AnimationExt>("AnimationExt").Callable("AnimationEvent", &AnimationExt::AnimationEvent);
    ComponentRegistry::Register<LuaTableExt>("LuaTableExt");
    ComponentRegistry::Register<LoadSceneExt>("LoadSceneExt");
    ComponentRegistry::Register<CollisionExt>("CollisionExt");
    ComponentRegistry::Register<TriggerExt>("TriggerExt");
    ComponentRegistry::Register<Collision2DExt>("Collision2DExt");
    ComponentRegistry::Register<Trigger2DExt>("Trigger2DExt");
    ComponentRegistry::Register<ParticleTriggerExt>("ParticleTriggerExt");
    ComponentRegistry::Register<ParticleCollisionExt>("ParticleCollisionExt");
    ComponentRegistry::Register<PointerExt>("PointerExt");
    ComponentRegistry::Register<DragExt>("DragExt");
    // The followers' step moments are scene settings too.
    ComponentRegistry::Register<PositionOffectExt>("PositionOffectExt")
        .Field("mRefresh_inLateUpdate", &PositionOffectExt::mRefresh_inLateUpdate)
        .Field("useCameraRig", &PositionOffectExt::useCameraRig);
    ComponentRegistry::Register<RotationOffectExt>("RotationOffectExt")
        .Field("mRefresh_inLateUpdate", &RotationOffectExt::mRefresh_inLateUpdate);
    ComponentRegistry::Register<ScaleOffectExt>("ScaleOffectExt")
        .Field("mRefresh_inLateUpdate", &ScaleOffectExt::mRefresh_inLateUpdate);
    ComponentRegistry::Register<ReferObjects>("ReferObjects")
        .Field("names", &ReferObjects::names)
        .Field("monos", &ReferObjects::monos);
    // The channel's listener list holds scene objects, so it is made at run time, never stored.
    engine::DataAssetRegistry::Register<GameEvent>("GameEvent");
    ComponentRegistry::Register<GameEventListener>("GameEventListener")
        .Field("Event", &GameEventListener::Event)
        .Field("responseString", &GameEventListener::responseString)
        .Field("responseInt", &GameEventListener::responseInt)
        .Field("responseBool", &GameEventListener::responseBool)
        .Field("responseFloat", &GameEventListener::responseFloat)
        .Field("responseObject", &GameEventListener::responseObject)
        .Field("response", &GameEventListener::response);
    RegisterLuaTasks();
    // The wrapper's table is set by scripts; a clip's template stores only its index.
    ComponentRegistry::Register<LuaTimeline::LuaWrapper>("LuaWrapper");
    engine::StoredRecord<LuaTimeline::LuaBehaviour>::Register("LuaBehaviour").Field("clipIndex", &LuaTimeline::LuaBehaviour::clipIndex);
    engine::ClipTypes::Register<LuaTimeline::LuaClip>("LuaClip").Field("lua", &LuaTimeline::LuaClip::lua);
}

}  // namespace Extends
