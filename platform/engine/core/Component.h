#pragma once
// A part attached to one scene object. Components are created by the engine (AddComponent or a
// registered factory), owned by their scene object and destroyed with it.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // False only between construction and AddComponent.
    bool IsAttached() const { return sceneObject_ != nullptr; }
    SceneObject& GetSceneObject() const { return *sceneObject_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // Name used to look the type up (factories, GetComponent by name, messages). Defaults to the
    // class name without namespaces; classes registered under another name override it.
    virtual std::string_view TypeName() const;

    // Creation: inside AddComponent when the object is active in the hierarchy, else at its
    // first activation. Runs once.
    virtual void Awake() {}
    // Destruction, with the component or its object; only for components that were awake.
    virtual void OnDestroy() {}
    // After a scene load, a prefab build or a clone has set every stored field and resolved every
    // reference (before Awake), and after a stored field is set by name at run time.
    virtual void OnValidate() {}

    bool IsAwake() const { return awake_; }
    // Whether it is a Behaviour: messages ask it of every component of an object, without a cast.
    bool IsBehaviour() const { return isBehaviour_; }
    // True from the moment its destruction begins (its OnDisable and OnDestroy run after).
    bool IsBeingDestroyed() const { return beingDestroyed_; }

    // Runs one hook. An exception leaving it is reported on the console (engine::DescribeFailure)
    // as in "<HookName(hook)> on '<object>'" and goes no further, so the frame goes on.
    template <class F>
    void CallHook(const char* hook, F&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            ReportHookException(hook, error);
        } catch (...) {
            ReportHookException(hook, "unknown exception");
        }
    }
    void ReportHookException(std::string_view hook, const std::exception& error) const;
    void ReportHookException(std::string_view hook, std::string_view message) const;
    // How reports name a hook of this component: "<Type>.<hook>". A component that calls script
    // functions names the hook as the script knows it (the slot it set, say).
    virtual std::string HookName(std::string_view hook) const;

    // Lookups on the own scene object (see SceneObject); defined in SceneObject.h.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class World;
    friend class SceneObject;
    friend class Behaviour;

    void MarkGone() { MarkDestroyed(); }

    SceneObject* sceneObject_ = nullptr;
    bool awake_ = false;
    bool beingDestroyed_ = false;
    bool isBehaviour_ = false;
    mutable std::string typeName_;
};

}  // namespace engine
