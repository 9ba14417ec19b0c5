/*
 * Holds a scene object's own flags and component list, and leaves activation changes, attaching
 * and destruction to its World. Attaching by type name builds the component through the registry,
 * then takes the same path as a ready instance.
 */
#include "platform/engine/core/SceneObject.h"

#include <stdexcept>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : Object(std::move(name)), world_(&world) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
    // Each component gets a copy, so the move into the base must come last or they would receive
    // an emptied name.
    for (auto& component : components_) component->SetName(name);
    Object::SetName(std::move(name));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object on its way out keeps the new flag but triggers no activation callbacks.
    if (!beingDestroyed_ && !IsDestroyed()) world_->RefreshActivation(*this);
}

bool SceneObject::IsKeptAcrossLoads() const {
    // Only the root's flag counts, so a child's own flag is ignored and its answer can change with
    // its parent.
    const Transform* at = transform_;
    while (at->GetParent()) at = at->GetParent();
    return at->GetSceneObject().keptAcrossLoads_;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        throw std::invalid_argument("'" + GetName() + "' already has its Transform");
    }
    return world_->Attach(*this, std::move(component));
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    return AddComponent(ComponentRegistry::Create(typeName));
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (!component->IsDestroyed() && component->TypeName() == typeName) return component.get();
    }
    return nullptr;
}

void SceneObject::RemoveComponent(Component& component) {
    if (component.sceneObject_ != this) {
        throw std::invalid_argument("the component is not on '" + GetName() + "'");
    }
    world_->DestroyComponentNow(component);
}

}  // namespace engine
