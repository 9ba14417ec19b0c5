/*
 * Binds the transform to Lua: placement in world and local space, the parent and child hierarchy,
 * conversion between spaces, and movement. Small lambdas adapt the C++ signatures where scripts
 * need fewer arguments, plain ints for sizes and indices, or three numbers in place of a vector.
 * World and local values are separate properties on the same object.
 */
#include <stdexcept>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::Transform;
using engine::Vector3;

// Child indices start at 0, unlike Lua's usual 1: with three children, 0 to 2 are valid and 3
// raises an error that names the index and the count.
Transform* ChildAt(const Transform& t, int index) {
    // The negative test must come first, because casting -1 to size_t would give a huge number
    // instead of a negative one.
    if (index < 0 || static_cast<std::size_t>(index) >= t.GetChildCount()) {
        throw std::out_of_range("Transform.GetChild: index " + std::to_string(index) + " is out of range (" +
                                std::to_string(t.GetChildCount()) + " children)");
    }
    // The address of the existing child is returned, so the script works on that child itself and
    // not on a copy.
    return &t.GetChild(static_cast<std::size_t>(index));
}
}  // namespace

// Overloads share a Lua name and differ in the number or type of arguments. Rotate(0, 90, 0) packs
// its numbers into the same vector that Rotate takes directly, and LookAt accepts a point or
// another transform. Only the vector forms of Rotate and Translate take the worldSpace flag.
void RegisterTransform(State& state) {
    // Assigning parent and calling SetParent with one argument both pass true as the second
    // argument, so the two act alike; the two-argument form leaves that choice to the script.
    // SetSiblingIndex turns a negative index into 0 before the cast to size_t, so -2 puts the
    // child first. lossyScale, forward, right, up, root and childCount have no setter.
    lua::Class<Transform, engine::Component>(state, "Transform")
        .Property("position", &Transform::GetPosition, &Transform::SetPosition)
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::GetRotation, &Transform::SetRotation)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property("lossyScale", &Transform::GetLossyScale)
        .Property("forward", &Transform::GetForward)
        .Property("right", &Transform::GetRight)
        .Property("up", &Transform::GetUp)
        .Property("parent", &Transform::GetParent, [](Transform& t, Transform* parent) { t.SetParent(parent, true); })
        .Property("root", [](Transform& t) { return &t.GetRoot(); })
        .Property("childCount", [](const Transform& t) { return static_cast<int>(t.GetChildCount()); })
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent, true); })
        .Method("SetParent", &Transform::SetParent)
        .Method("GetChild", &ChildAt)
        .Method("Find", [](const Transform& t, const std::string& path) { return t.Find(path); })
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("GetSiblingIndex", [](const Transform& t) { return static_cast<int>(t.GetSiblingIndex()); })
        .Method("SetSiblingIndex",
                [](Transform& t, int index) { t.SetSiblingIndex(static_cast<std::size_t>(index < 0 ? 0 : index)); })
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("TransformPoint", [](const Transform& t, float x, float y, float z) { return t.TransformPoint({x, y, z}); })
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("InverseTransformPoint",
                [](const Transform& t, float x, float y, float z) { return t.InverseTransformPoint({x, y, z}); })
        .Method("TransformVector", &Transform::TransformVector)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("LookAt", [](Transform& t, Vector3 target) { t.LookAt(target); })
        .Method("LookAt", [](Transform& t, const Transform& target) { t.LookAt(target); })
        .Method("LookAt", [](Transform& t, Vector3 target, Vector3 up) { t.LookAt(target, up); })
        .Method("LookAt", [](Transform& t, const Transform& target, Vector3 up) { t.LookAt(target, up); })
        .Method("Rotate", [](Transform& t, Vector3 degrees) { t.Rotate(degrees); })
        .Method("Rotate", [](Transform& t, Vector3 degrees, bool worldSpace) { t.Rotate(degrees, worldSpace); })
        .Method("Rotate", [](Transform& t, float x, float y, float z) { t.Rotate({x, y, z}); })
        .Method("Translate", [](Transform& t, Vector3 offset) { t.Translate(offset); })
        .Method("Translate", [](Transform& t, Vector3 offset, bool worldSpace) { t.Translate(offset, worldSpace); })
        .Method("Translate", [](Transform& t, float x, float y, float z) { t.Translate({x, y, z}); });
}

}  // namespace lua::bindings
