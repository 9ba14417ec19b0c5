#pragma once
// Builder returned by ComponentRegistry::Register<T>: adds the stored fields of T by name.
#include <stdexcept>
#include <string>
#include <functional>
#include <type_traits>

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
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the registered type or a base");
        static_assert(FieldCodec<V>::supported, "this field type cannot be stored");
        using Codec = FieldCodec<V>;
        return Add(ComponentField(
            std::move(name), Codec::kind, Codec::TypeName(), Codec::Expected(),
            [member](Component& c, const nlohmann::ordered_json& value, const ReferenceResolver& resolver) {
                static_cast<T&>(c).*member = Codec::Read(value, resolver);
            },
            [member](const Component& c) { return Codec::Write(static_cast<const T&>(c).*member); },
            [member](const Component& from, Component& to, const ObjectRemap& remap) {
                static_cast<T&>(to).*member = Codec::Remap(static_cast<const T&>(from).*member, remap);
            }));
    }

    // A value behind a getter and a setter (members of T or a base), for fields whose change has
    // to run code.
    template <class Get, class Set>
    ComponentRegistration& Property(std::string name, Get get, Set set) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        static_assert(FieldCodec<V>::supported, "this property type cannot be stored");
        using Codec = FieldCodec<V>;
        return Add(ComponentField(
            std::move(name), Codec::kind, Codec::TypeName(), Codec::Expected(),
            [set](Component& c, const nlohmann::ordered_json& value, const ReferenceResolver& resolver) {
                std::invoke(set, static_cast<T&>(c), Codec::Read(value, resolver));
            },
            [get](const Component& c) { return Codec::Write(std::invoke(get, static_cast<const T&>(c))); },
            [get, set](const Component& from, Component& to, const ObjectRemap& remap) {
                std::invoke(set, static_cast<T&>(to), Codec::Remap(std::invoke(get, static_cast<const T&>(from)), remap));
            }));
    }

    // Takes over every field registered so far for a base type of T.
    ComponentRegistration& Inherit(std::string_view baseTypeName) {
        const Entry* base = ComponentRegistry::Find(baseTypeName);
        if (!base) {
            throw std::invalid_argument("'" + entry_->typeName + "' inherits from '" + std::string(baseTypeName) +
                                        "', which is not registered");
        }
        for (const ComponentField& field : base->fields) Add(field);
        return *this;
    }

private:
    ComponentRegistration& Add(ComponentField field) {
        for (const ComponentField& existing : entry_->fields) {
            if (existing.name() == field.name()) {
                throw std::invalid_argument("'" + entry_->typeName + "' already has a field '" + field.name() + "'");
            }
        }
        entry_->fields.push_back(std::move(field));
        return *this;
    }

    Entry* entry_;
};

}  // namespace engine
