#include "platform/engine/assets/Asset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/ObjectCloner.h"
#include "platform/engine/assets/Prefab.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::Object;

// Assets live outside any world: destroying one marks it gone for every holder at once.
void DestroyLater(Object* object, float delaySeconds) {
    if (auto* asset = dynamic_cast<engine::Asset*>(object)) asset->DestroyAsset();
    else engine::Destroy(object, delaySeconds);
}

void DestroyNow(Object* object) {
    if (auto* asset = dynamic_cast<engine::Asset*>(object)) asset->DestroyAsset();
    else engine::DestroyImmediate(object);
}

// Kept across scene loads is a property of the whole object; a component stands for its object.
void KeepAcrossLoads(Object* object) {
    if (auto* component = dynamic_cast<engine::Component*>(object)) object = &component->GetSceneObject();
    auto* sceneObject = dynamic_cast<engine::SceneObject*>(object);
    if (!object) return;
    if (!sceneObject) throw std::invalid_argument("DontDestroyOnLoad needs a scene object or a component");
    engine::DontDestroyOnLoad(sceneObject);
}

// A kept userdata stays truthy after its object is destroyed; this is the test scripts use.
int IsNull(lua_State* L) {
    detail::Box* box = detail::ToBox(L, 1);
    lua_pushboolean(L, lua_isnoneornil(L, 1) || (box && box->IsDead()));
    return 1;
}

// A copy of a scene object, of the object a component sits on (giving the copy's component),
// or the tree of a prefab.
Object* Instantiate(Object& original, engine::Transform* parent) {
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(&original)) return engine::Instantiate(*sceneObject, parent);
    if (auto* component = dynamic_cast<engine::Component*>(&original)) {
        auto result = engine::ObjectCloner::Clone(component->GetSceneObject(), parent);
        return result.copies.at(component);
    }
    if (auto* prefab = dynamic_cast<engine::Prefab*>(&original)) return engine::Instantiate(*prefab, parent);
    throw std::invalid_argument("Instantiate: '" + original.GetName() + "' is not a scene object, component or prefab");
}
}  // namespace

void RegisterObject(State& state) {
    lua::Class<Object>(state, "Object")
        .Property("name", [](const Object& o) { return o.GetName(); },
                  [](Object& o, const std::string& name) { o.SetName(name); })
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.GetInstanceID()); })
        .Static("Destroy", [](Object* o) { DestroyLater(o, 0); })
        .Static("Destroy", [](Object* o, float delaySeconds) { DestroyLater(o, delaySeconds); })
        .Static("DestroyImmediate", &DestroyNow)
        .Static("DontDestroyOnLoad", &KeepAcrossLoads)
        .Raw("IsNull", &IsNull)
        .Static("Instantiate", [](Object& original) { return Instantiate(original, nullptr); })
        .Static("Instantiate", &Instantiate);
}

}  // namespace lua::bindings
