#pragma once
// GetComponent / AddComponent by script type names, shared by SceneObject and Component.
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/lua/Value.h"

namespace lua::bindings {

engine::Component* FindComponent(const engine::SceneObject& object, const Value& type);
std::vector<engine::Component*> FindComponents(const engine::SceneObject& object, const Value& type);
// Depth first from the object, skipping objects inactive in the hierarchy unless asked.
engine::Component* FindComponentInChildren(const engine::SceneObject& object, const Value& type, bool includeInactive);
// The object, then its parent and up.
engine::Component* FindComponentInParent(const engine::SceneObject& object, const Value& type, bool includeInactive);
// Through engine::ComponentRegistry; std::invalid_argument naming the type when it is not registered.
engine::Component* AddComponentByType(engine::SceneObject& object, const Value& type);

}  // namespace lua::bindings
