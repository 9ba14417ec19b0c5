/*
 * Turns a property name on an engine object into a value type and a closure that writes it. The
 * target's dynamic type decides where the name is looked up: fixed names for scene objects and
 * materials, registered fields for components and data assets. The closures refer to the target
 * without owning it, so a returned property must not be used once the target is gone.
 */
#include "platform/engine/assets/SettableProperties.h"

#include <string>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

namespace {

// V sets both the reported type and the conversion, so the two cannot disagree. The conversion
// runs before set, so a value it refuses leaves the owner untouched.
template <class V, class Owner, class Set>
SettableProperty Bound(Owner& owner, Set set) {
    return {ValueTypeOf<V>(), [&owner, set](const std::any& value) { set(owner, ValueFromAny<V>(value)); }};
}

template <class Owner, class Field>
std::optional<SettableProperty> FromFields(Owner& owner, const std::vector<Field>& fields, std::string_view name) {
    for (const Field& field : fields) {
        if (field.name() != name) continue;
        // Captures the field by reference too, so the registry's field list must stay in place as
        // long as the property is used. If two fields share a name, the first is taken.
        return SettableProperty{field.valueType(), [&owner, &field](const std::any& value) { field.SetValue(owner, value); }};
    }
    return std::nullopt;
}

std::optional<SettableProperty> OfSceneObject(SceneObject& object, std::string_view name) {
    if (name == "name") return Bound<std::string>(object, [](SceneObject& o, std::string v) { o.SetName(std::move(v)); });
    if (name == "tag") return Bound<std::string>(object, [](SceneObject& o, std::string v) { o.SetTag(std::move(v)); });
    if (name == "layer") return Bound<int>(object, [](SceneObject& o, int v) { o.SetLayer(v); });
    return std::nullopt;
}

std::optional<SettableProperty> OfMaterial(Material& material, std::string_view name) {
    if (name == "color") return Bound<Color>(material, [](Material& m, Color v) { m.SetColor(v); });
    if (name == "mainTexture") {
        return Bound<std::shared_ptr<Texture2D>>(material,
                                                 [](Material& m, std::shared_ptr<Texture2D> v) { m.SetMainTexture(std::move(v)); });
    }
    return std::nullopt;
}

}  // namespace

std::optional<SettableProperty> FindSettableProperty(Object& target, std::string_view name) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) return OfSceneObject(*object, name);
    if (auto* component = dynamic_cast<Component*>(&target)) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::FindFor(*component);
        if (!entry) return std::nullopt;
        // Registered fields come first, so a type that registers its own "enabled" gets that field
        // and not the behaviour's switch below.
        if (auto field = FromFields(*component, entry->fields, name)) return field;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour && name == "enabled") {
            return Bound<bool>(*behaviour, [](Behaviour& b, bool on) { b.SetEnabled(on); });
        }
        return std::nullopt;
    }
    if (auto* material = dynamic_cast<Material*>(&target)) return OfMaterial(*material, name);
    if (auto* asset = dynamic_cast<DataAsset*>(&target)) {
        const DataAssetRegistry::Entry* entry = DataAssetRegistry::FindFor(*asset);
        return entry ? FromFields(*asset, entry->fields, name) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
