/*
 * Binds the base of all scene components. Tag access and component lookups are forwarded to the
 * scene object the component sits on, so calling them on a component gives the same answer as
 * calling them on its object. The lookups take the wanted type as a Lua value and leave its
 * interpretation to the helpers in ComponentLookup.h.
 */
#include "platform/engine/core/SceneObject.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/ComponentLookup.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::Component;
}  // namespace

void RegisterComponent(State& state) {
    // GetSceneObject and GetTransform return references, so the lambdas take the address to hand
    // Lua a pointer to the live object. tag is read-only here, while SceneObject also binds a
    // setter.
    lua::Class<Component, engine::Object>(state, "Component")
        .Property("sceneObject", [](const Component& c) { return &c.GetSceneObject(); })
        .Property("transform", [](const Component& c) { return &c.GetTransform(); })
        .Property("tag", [](const Component& c) { return c.GetSceneObject().GetTag(); })
        .Method("CompareTag", [](const Component& c, const std::string& tag) { return c.GetSceneObject().CompareTag(tag); })
        .Method("GetComponent", [](const Component& c, const Value& type) { return FindComponent(c.GetSceneObject(), type); })
        .Method("GetComponents",
                [](const Component& c, const Value& type) { return FindComponents(c.GetSceneObject(), type); })
        .Method("GetComponentInChildren",
                [](const Component& c, const Value& type) {
                    // Without the flag the search passes false for includeInactive; a script must
                    // ask for inactive objects explicitly. The parent lookup follows the same
                    // rule.
                    return FindComponentInChildren(c.GetSceneObject(), type, false);
                })
        .Method("GetComponentInChildren",
                [](const Component& c, const Value& type, bool includeInactive) {
                    return FindComponentInChildren(c.GetSceneObject(), type, includeInactive);
                })
        .Method("GetComponentInParent",
                [](const Component& c, const Value& type) {
                    return FindComponentInParent(c.GetSceneObject(), type, false);
                })
        .Method("GetComponentInParent", [](const Component& c, const Value& type, bool includeInactive) {
            return FindComponentInParent(c.GetSceneObject(), type, includeInactive);
        });
}

}  // namespace lua::bindings
