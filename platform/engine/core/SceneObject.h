#pragma once
// An object of the scene: a name, an active flag, a Transform and an ordered list of components.
// Created and owned by a World (World::CreateObject); destroyed through World::Destroy.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

namespace engine {

class World;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    World& GetWorld() const { return *world_; }
    Transform& GetTransform() const { return *transform_; }

    // Also renames its components, which carry the object's name.
    void SetName(std::string name) override;

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable on every component whose state this changes; deactivating
    // stops the routines of every Behaviour that goes inactive.
    void SetActive(bool active);

    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Marked by World::DontDestroyOnLoad on its root.
    bool IsKeptAcrossLoads() const;
    bool IsBeingDestroyed() const { return beingDestroyed_; }

    // Adds a component; its Awake and OnEnable run inside the call when the object is active
    // in the hierarchy. Returns it (it may already be destroyed if its Awake destroyed it).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform");
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // By registered type name (ComponentRegistry); std::invalid_argument for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // Components in order; index 0 is the Transform.
    std::size_t GetComponentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_.at(index); }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth first from this object; only objects active in the hierarchy unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parent and up.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // First component whose TypeName() matches.
    Component* GetComponent(std::string_view typeName) const;

    // Destroys the component now (OnDisable, OnDestroy); the Transform cannot be removed.
    void RemoveComponent(Component& component);

private:
    friend class World;
    friend class Transform;

    SceneObject(World& world, std::string name);
    void MarkGone() { MarkDestroyed(); }

    template <class T, class Visit>
    static bool VisitTree(const SceneObject& object, bool includeInactive, Visit&& visit);

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossLoads_ = false;
    bool beingDestroyed_ = false;
    std::size_t storeIndex_ = 0;  // slot in the world's object store
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) found.push_back(match);
    }
    return found;
}

// Calls visit(T*) on matching components in depth-first order until it returns true.
template <class T, class Visit>
bool SceneObject::VisitTree(const SceneObject& object, bool includeInactive, Visit&& visit) {
    if (!includeInactive && !object.activeInHierarchy_) return false;
    for (const auto& component : object.components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
            if (visit(match)) return true;
        }
    }
    for (Transform* child : object.transform_->Children()) {
        if (VisitTree<T>(child->GetSceneObject(), includeInactive, visit)) return true;
    }
    return false;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree<T>(*this, includeInactive, [&](T* match) {
        found = match;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree<T>(*this, includeInactive, [&](T* match) {
        found.push_back(match);
        return false;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform_; at; at = at->GetParent()) {
        const SceneObject& object = at->GetSceneObject();
        if (!includeInactive && !object.activeInHierarchy_) continue;
        if (T* match = object.GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const Transform* at = transform_; at; at = at->GetParent()) {
        const SceneObject& object = at->GetSceneObject();
        if (!includeInactive && !object.activeInHierarchy_) continue;
        for (T* match : object.GetComponents<T>()) found.push_back(match);
    }
    return found;
}

template <class T>
T* Component::GetComponent() const { return sceneObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return sceneObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return sceneObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
