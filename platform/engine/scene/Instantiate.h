#pragma once
// Script-style instantiation: of an object tree described in JSON (a prefab, in the scene
// format), or a copy of a live object or of the object a component sits on.
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/ObjectCloner.h"
#include "platform/engine/assets/Prefab.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

// Builds the tree in the parent's world (else the current one), as the last child of parent
// with the node's local placement; the root is named "<name>(Clone)". Errors as SceneBuilder's,
// with `origin` naming the prefab.
SceneObject* Instantiate(const nlohmann::ordered_json& tree, Transform* parent = nullptr,
                         std::string_view origin = "prefab");
// A prefab asset; errors name it as "prefab '<name>'".
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr);

// Copies the component's object and returns the copy's counterpart of the component.
template <class T>
T* Instantiate(T& component, Transform* parent = nullptr)
    requires(std::is_base_of_v<Component, T>)
{
    auto result = ObjectCloner::Clone(component.GetSceneObject(), parent);
    return static_cast<T*>(result.copies.at(&component));
}

}  // namespace engine
