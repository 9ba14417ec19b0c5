/*
 * Finds and adds components for scripts that name the type by string or class table. Each entry
 * point first turns the Lua value into a ComponentType, which throws on an unusable value, and
 * then searches with that one result. The searches return pointers to components the scene object
 * holds, or null when nothing matches.
 */
#include "platform/lua/engine/ComponentLookup.h"

#include <stdexcept>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/lua/engine/ComponentType.h"

namespace lua::bindings {

namespace {
engine::Component* FirstOn(const engine::SceneObject& object, const ComponentType& type) {
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        engine::Component& component = object.GetComponentAt(i);
        if (type.Matches(component)) return &component;
    }
    return nullptr;
}

engine::Component* FirstInTree(const engine::SceneObject& object, const ComponentType& type, bool includeInactive) {
    // An inactive object ends the search of its whole subtree, not just of itself.
    if (!includeInactive && !object.IsActiveInHierarchy()) return nullptr;
    // The object's own components come before those of its children, and each child's subtree is
    // finished before the next child starts.
    if (engine::Component* found = FirstOn(object, type)) return found;
    for (engine::Transform* child : object.GetTransform().Children()) {
        if (engine::Component* found = FirstInTree(child->GetSceneObject(), type, includeInactive)) return found;
    }
    return nullptr;
}
}  // namespace

engine::Component* FindComponent(const engine::SceneObject& object, const Value& type) {
    return FirstOn(object, ComponentType::FromValue(type));
}

std::vector<engine::Component*> FindComponents(const engine::SceneObject& object, const Value& type) {
    // Resolved once before the loop, since a string name costs a walk through the Lua globals.
    ComponentType wanted = ComponentType::FromValue(type);
    std::vector<engine::Component*> found;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        engine::Component& component = object.GetComponentAt(i);
        if (wanted.Matches(component)) found.push_back(&component);
    }
    return found;
}

engine::Component* FindComponentInChildren(const engine::SceneObject& object, const Value& type, bool includeInactive) {
    return FirstInTree(object, ComponentType::FromValue(type), includeInactive);
}

engine::Component* FindComponentInParent(const engine::SceneObject& object, const Value& type, bool includeInactive) {
    ComponentType wanted = ComponentType::FromValue(type);
    for (const engine::Transform* at = &object.GetTransform(); at; at = at->GetParent()) {
        const engine::SceneObject& current = at->GetSceneObject();
        // Unlike the search downwards, an inactive object is only passed over here: the loop still
        // moves on to its parent.
        if (!includeInactive && !current.IsActiveInHierarchy()) continue;
        if (engine::Component* found = FirstOn(current, wanted)) return found;
    }
    return nullptr;
}

engine::Component* AddComponentByType(engine::SceneObject& object, const Value& type) {
    ComponentType wanted = ComponentType::FromValue(type);
    // For "AppFramework.LuaManager" the full name is tried first, then "LuaManager"; the first
    // registered one is added.
    for (const std::string& name : wanted.RegistryNames()) {
        if (engine::ComponentRegistry::IsRegistered(name)) return object.AddComponent(name);
    }
    throw std::invalid_argument("AddComponent: no component type is registered as '" + wanted.Text() + "'");
}

}  // namespace lua::bindings
