/*
 * Binds scene objects: creating and finding them in the current world, their active state, tag and
 * layer, and the lookup and adding of components. Creation and searches go through
 * World::Current() at the time of the call, so they act on whichever world is current then.
 * Component types arrive as Lua values and are resolved by the ComponentLookup helpers.
 */
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/ComponentLookup.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::SceneObject;

// The world creates the object and hands back a plain pointer, so the Lua constructor wraps an
// object made by the world instead of allocating one itself.
SceneObject* Create(const std::string& name) { return engine::World::Current().CreateObject(name); }
}  // namespace

void RegisterSceneObject(State& state) {
    // A constructor call without a name uses "New Object". The child and parent lookups come in
    // two forms: the short one passes false for includeInactive, the long one binds the helper
    // directly and takes the flag from the script. activeSelf is read-only and changed through
    // SetActive.
    lua::Class<SceneObject, engine::Object>(state, "SceneObject")
        .Constructor([] { return Create("New Object"); })
        .Constructor(&Create)
        .Static("Find", [](const std::string& path) { return engine::World::Current().Find(path); })
        .Static("FindWithTag", [](const std::string& tag) { return engine::World::Current().FindWithTag(tag); })
        .Static("FindObjectsWithTag",
                [](const std::string& tag) { return engine::World::Current().FindObjectsWithTag(tag); })
        .Property("activeSelf", &SceneObject::IsActiveSelf)
        .Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
        .Method("SetActive", &SceneObject::SetActive)
        .Property("transform", [](const SceneObject& o) { return &o.GetTransform(); })
        .Property("tag", [](const SceneObject& o) { return o.GetTag(); },
                  [](SceneObject& o, const std::string& tag) { o.SetTag(tag); })
        .Method("CompareTag", [](const SceneObject& o, const std::string& tag) { return o.CompareTag(tag); })
        .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer)
        .Method("GetComponent", &FindComponent)
        .Method("GetComponents", &FindComponents)
        .Method("GetComponentInChildren",
                [](const SceneObject& o, const Value& type) { return FindComponentInChildren(o, type, false); })
        .Method("GetComponentInChildren", &FindComponentInChildren)
        .Method("GetComponentInParent",
                [](const SceneObject& o, const Value& type) { return FindComponentInParent(o, type, false); })
        .Method("GetComponentInParent", &FindComponentInParent)
        .Method("AddComponent", &AddComponentByType);
}

}  // namespace lua::bindings
