#pragma once
// Builder returned by ComponentRegistry::Register<T>: adds the stored fields of T by name, and the
// operations stored events may call.
#include <stdexcept>
#include <string>
#include <functional>
#include <type_traits>

#include "platform/engine/core/CallableOperation.h"
#include "platform/engine/core/ComponentField.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/FieldCodec.h"

namespace engine {

template <class T>
class ComponentRegistration {
public:
    using Entry = ComponentRegistry::Entry;

    explicit ComponentRegistration(Entry& entry) : entry_(&entry) {}

    // A data member stored as is.
    template <class V, class Owner>
    ComponentRegistration& Field(std::string name, V Owner::*member) {
        return Add(MemberField<Component, T>(std::move(name), member));
    }

    // A value behind a getter and a setter (members of T or a base), for fields whose change has
    // to run code.
    template <class Get, class Set>
    ComponentRegistration& Property(std::string name, Get get, Set set) {
        return Add(PropertyField<Component, T>(std::move(name), std::move(get), std::move(set)));
    }

    // A public operation of T with at most one argument that stored events of a scene may call
    // by name (CallableOperation.h lists the argument types).
    template <class M>
    ComponentRegistration& Callable(std::string name, M member) {
        for (const CallableOperation& existing : entry_->operations) {
            if (existing.name == name) {
                throw std::invalid_argument("'" + entry_->typeName + "' already has a callable operation '" + name + "'");
            }
        }
        entry_->operations.push_back(MakeCallableOperation<T>(std::move(name), member));
        return *this;
    }

    // Takes over every field registered so far for a base type of T.
    ComponentRegistration& Inherit(std::string_view baseTypeName) {
        const Entry* base = ComponentRegistry::Find(baseTypeName);
        if (!base) {
            throw std::invalid_argument("'" + entry_->typeName + "' inherits from '" + std::string(baseTypeName) +
                                        "', which is not registered");
        }
        for (const ComponentField& field : base->fields) Add(field);
        for (const CallableOperation& operation : base->operations) entry_->operations.push_back(operation);
        return *this;
    }

private:
    ComponentRegistration& Add(ComponentField field) {
        AddStoredField(entry_->fields, std::move(field), entry_->typeName);
        return *this;
    }

    Entry* entry_;
};

}  // namespace engine
