#include "src/components/scene/Variants.h"

#include "platform/engine/assets/SettableProperties.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"

namespace components {

std::any VarientItem::ValueForType(const engine::ValueType& type) const {
    if (type.Is(typeid(engine::Rect))) return value_Rect;
    if (type.Is(typeid(engine::Color))) return value_Color;
    if (type.Is(typeid(engine::Vector4))) return value_Vector4;
    if (type.Is(typeid(engine::Vector3))) return value_Vector3;
    if (type.Is(typeid(engine::Vector2))) return value_Vector2;
    if (type.Is(typeid(std::int32_t))) return value_int;
    if (type.Is(typeid(float))) return value_float;
    if (type.Is(typeid(double))) return value_double;
    if (type.Is(typeid(std::string))) return value_String;
    if (type.Is(typeid(bool))) return value_bool;
    if (type.RefersToDerivedObject()) return value_Object;
    return {};
}

void VarientItem::ClearReferences() {
    value_String.clear();
    value_Object.Reset();
}

void Variants::Apply() {
    for (std::size_t i = 0; i < vars.size(); ++i) {
        const VarientItem& item = vars[i];
        engine::Object* target = item.target.Get();
        if (!target) continue;
        const std::optional<engine::SettableProperty> property = engine::FindSettableProperty(*target, item.name);
        if (!property) continue;
        property->set(item.ValueForType(property->type));
    }
}

void VariantsUtility::Apply(engine::SceneObject* root, const std::string& name, bool includeInactive) {
    if (!root || root->IsDestroyed()) return;
    for (Variants* variants : root->GetComponentsInChildren<Variants>(includeInactive)) {
        if (variants->name == name) variants->Apply();
    }
}

void Variants::Register() {
    engine::StoredRecord<VarientItem>::Register("VarientItem")
        .Field("name", &VarientItem::name)
        .Field("target", &VarientItem::target)
        .Field("value_Rect", &VarientItem::value_Rect)
        .Field("value_Color", &VarientItem::value_Color)
        .Field("value_Vector4", &VarientItem::value_Vector4)
        .Field("value_Vector3", &VarientItem::value_Vector3)
        .Field("value_Vector2", &VarientItem::value_Vector2)
        .Field("value_int", &VarientItem::value_int)
        .Field("value_float", &VarientItem::value_float)
        .Field("value_double", &VarientItem::value_double)
        .Field("value_String", &VarientItem::value_String)
        .Field("value_bool", &VarientItem::value_bool)
        .Field("value_Object", &VarientItem::value_Object);
    engine::ComponentRegistry::Register<Variants>("Variants")
        .Field("name", &Variants::name)
        .Field("vars", &Variants::vars)
        .Callable("Apply", &Variants::Apply);
}

}  // namespace components
