#pragma once
// A named set of property assignments for other objects of a scene, applied by name through
// the engine's settable properties; a scene switches a tree between prepared looks with it.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/SettableValue.h"
#include "platform/engine/core/StoredRecord.h"

namespace components {

struct VarientItem {
    std::string name;
    engine::Ref<engine::Object> target;
    engine::Rect value_Rect;
    engine::Color value_Color;
    engine::Vector4 value_Vector4;
    engine::Vector3 value_Vector3;
    engine::Vector2 value_Vector2;
    std::int32_t value_int = 0;
    float value_float = 0;
    double value_double = 0;
    std::string value_String;
    bool value_bool = false;
    engine::Ref<engine::Object> value_Object;

    // The value field for a property of that declared type, by type identity; none (an empty
    // value) for every other type, which writes that type's zero.
    std::any ValueForType(const engine::ValueType& type) const;
    void ClearReferences();
};

class Variants : public engine::Behaviour {
public:
    std::string name;
    std::vector<VarientItem> vars;

    // Catches nothing: a write that fails ends the call there, with the items before it applied.
    void Apply();

    static void Register();
};

// Applies every Variants of that name under root (root's own included), in collection order.
class VariantsUtility {
public:
    static void Apply(engine::SceneObject* root, const std::string& name, bool includeInactive);
    static void Apply(engine::SceneObject* root, const std::string& name) { Apply(root, name, true); }
};

}  // namespace components

template <>
inline constexpr bool engine::kStoredRecord<components::VarientItem> = true;
