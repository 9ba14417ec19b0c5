#include "platform/engine/core/ComponentRegistry.h"

#include <stdexcept>
#include <typeinfo>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/TypeTable.h"

namespace engine {

namespace {
TypeTable<ComponentRegistry::Entry>& Types() {
    static TypeTable<ComponentRegistry::Entry> types;
    return types;
}

const ComponentField& FieldOf(const Component& component, std::string_view fieldName) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::FindFor(component);
    if (!entry) {
        throw std::invalid_argument("component type '" + std::string(component.TypeName()) + "' is not registered");
    }
    for (const ComponentField& field : entry->fields) {
        if (field.name() == fieldName) return field;
    }
    throw std::invalid_argument("'" + entry->typeName + "' has no field '" + std::string(fieldName) + "'");
}
}  // namespace

ComponentRegistry::Entry& ComponentRegistry::Register(std::string typeName, Factory factory) {
    return Types().Put(std::move(typeName), std::move(factory), "component");
}

void ComponentRegistry::BindType(std::type_index type, std::string_view typeName) { Types().Bind(type, typeName); }

bool ComponentRegistry::IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) { return Types().Find(typeName); }

const ComponentRegistry::Entry* ComponentRegistry::FindFor(const Component& component) {
    // The type name first: one C++ class may back several registered types (script components),
    // each telling its own name.
    if (const Entry* entry = Find(component.TypeName())) return entry;
    return Types().FindByType(std::type_index(typeid(component)));
}

const ComponentField* ComponentRegistry::FindField(std::string_view typeName, std::string_view fieldName) {
    const Entry* entry = Find(typeName);
    if (!entry) return nullptr;
    for (const ComponentField& field : entry->fields) {
        if (field.name() == fieldName) return &field;
    }
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    const Entry* entry = Find(typeName);
    if (!entry) throw std::invalid_argument("unknown component type '" + std::string(typeName) + "'");
    auto component = entry->factory();
    if (!component) throw std::runtime_error("factory of '" + std::string(typeName) + "' made no component");
    return component;
}

std::vector<std::string> ComponentRegistry::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& entry : Types().Entries()) names.push_back(entry.first);
    return names;
}

void ComponentRegistry::SetField(Component& component, std::string_view fieldName,
                                 const nlohmann::ordered_json& value, const ReferenceResolver& resolver) {
    FieldOf(component, fieldName).Set(component, value, resolver);
    component.CallHook("OnValidate", [&] { component.OnValidate(); });
}

nlohmann::ordered_json ComponentRegistry::GetField(const Component& component, std::string_view fieldName) {
    return FieldOf(component, fieldName).Get(component);
}

const CallableOperation* ComponentRegistry::FindOperation(const Object& target, std::string_view name) {
    if (dynamic_cast<const SceneObject*>(&target)) {
        static const CallableOperation setActive{"SetActive", ArgumentKind::Bool, [](Object& object, const CallArgument& value) {
            static_cast<SceneObject&>(object).SetActive(std::get<bool>(value));
        }};
        return name == setActive.name ? &setActive : nullptr;
    }
    const auto* component = dynamic_cast<const Component*>(&target);
    const Entry* entry = component ? FindFor(*component) : nullptr;
    if (!entry) return nullptr;
    for (const CallableOperation& operation : entry->operations) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

}  // namespace engine
