#pragma once
// Component factories and stored fields by type name, so scenes, prefabs and clones can create
// components they only know by name and set their fields by name. Registration is explicit (call
// each class's registration at start-up); nothing registers itself from a static initialiser.
//
//   ComponentRegistry::Register<Mover>("Mover").Field("speed", &Mover::speed).Field("target", &Mover::target);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/core/CallableOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentField.h"

namespace engine {

class Behaviour;
template <class T>
class ComponentRegistration;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    struct Entry {
        std::string typeName;
        Factory factory;
        std::vector<ComponentField> fields;  // in registration order
        bool behaviour = false;  // made through Register<T> with T a Behaviour: scenes may set "enabled"
        std::vector<CallableOperation> operations;
    };

    // Registering a name again replaces its factory and drops its fields and operations. The returned entry
    // stays valid for the life of the program.
    static Entry& Register(std::string typeName, Factory factory);
    template <class T>
    static ComponentRegistration<T> Register(std::string typeName);

    static bool IsRegistered(std::string_view typeName);
    // std::invalid_argument for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static std::vector<std::string> RegisteredNames();

    // The entry of a type name, or null.
    static const Entry* Find(std::string_view typeName);
    // The entry a live component was made from: by its TypeName(), else by its C++ type when
    // that was registered through Register<T> under another name. Null when neither is known.
    static const Entry* FindFor(const Component& component);
    // The stored field of a type by name, or null.
    static const ComponentField* FindField(std::string_view typeName, std::string_view fieldName);

    // Sets a stored field of a live component by name, then runs its OnValidate;
    // std::invalid_argument for an unregistered type, an unknown field or a value of the wrong form.
    static void SetField(Component& component, std::string_view fieldName, const nlohmann::ordered_json& value,
                         const ReferenceResolver& resolver = ReferenceResolver::None());
    static nlohmann::ordered_json GetField(const Component& component, std::string_view fieldName);

    // The operation a stored event may call on target (a component of a registered type, or a
    // scene object: "SetActive"), or null.
    static const CallableOperation* FindOperation(const Object& target, std::string_view name);

private:
    ComponentRegistry() = delete;
    static void BindType(std::type_index type, std::string_view typeName);
};

}  // namespace engine

#include "platform/engine/core/ComponentRegistration.h"

namespace engine {

template <class T>
ComponentRegistration<T> ComponentRegistry::Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Entry& entry = Register(std::move(typeName), [] { return std::make_unique<T>(); });
    entry.behaviour = std::is_base_of_v<Behaviour, T>;
    BindType(typeid(T), entry.typeName);
    return ComponentRegistration<T>(entry);
}

}  // namespace engine
