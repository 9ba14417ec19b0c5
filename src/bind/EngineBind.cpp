#include "src/bind/EngineBind.h"

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/lua/Class.h"

namespace bind {

void BindEngine(lua::State& state) {
    using namespace engine;
    lua::Class<Object>(state, "engine.Object")
        .Property("name", [](const Object& o) { return o.GetName(); },
                  [](Object& o, const std::string& name) { o.SetName(name); })
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.GetInstanceID()); });
    lua::Class<SceneObject, Object>(state, "engine.SceneObject")
        .Property("activeSelf", &SceneObject::IsActiveSelf)
        .Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
        .Method("SetActive", &SceneObject::SetActive);
    lua::Class<Component, Object>(state, "engine.Component")
        .Property("sceneObject", [](const Component& c) { return &c.GetSceneObject(); });
    lua::Class<Behaviour, Component>(state, "engine.Behaviour")
        .Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled);
}

}  // namespace bind
