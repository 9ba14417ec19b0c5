#pragma once
// One stored field of a registered type (a component, a data asset or a plain record), by name:
// how to set it from its JSON form, read it back, and copy it onto a clone. Owner is the base the
// registry works on; the field casts to the registered type itself.
#include <any>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/ReferenceResolver.h"
#include "platform/engine/core/SettableValue.h"

namespace engine {

template <class Owner>
class StoredField {
public:
    using Setter = std::function<void(Owner&, const nlohmann::ordered_json&, const ReferenceResolver&)>;
    using Getter = std::function<nlohmann::ordered_json(const Owner&)>;
    using Copier = std::function<void(const Owner& from, Owner& to, const ObjectRemap&)>;

    using ValueSetter = std::function<void(Owner&, const std::any&)>;

    StoredField(std::string name, FieldKind kind, std::string type, std::string expected, Setter set, Getter get,
                Copier copy, ValueType valueType, ValueSetter setValue)
        : name_(std::move(name)),
          kind_(kind),
          type_(std::move(type)),
          expected_(std::move(expected)),
          set_(std::move(set)),
          get_(std::move(get)),
          copy_(std::move(copy)),
          valueType_(valueType),
          setValue_(std::move(setValue)) {}

    const std::string& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    // The C++ type as the scene format names it ("float", "Ref<Camera>", "std::vector<int>").
    const std::string& type() const { return type_; }
    // What the JSON form must look like, for messages ("a number", "a list, each item a text").
    const std::string& expected() const { return expected_; }

    // std::invalid_argument "field '<name>': expects ..., got ..." for a value of the wrong form.
    void Set(Owner& owner, const nlohmann::ordered_json& value,
             const ReferenceResolver& resolver = ReferenceResolver::None()) const {
        try {
            set_(owner, value, resolver);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("field '" + name_ + "': " + error.what());
        }
    }
    // References read back as the instance id of their target, or null.
    nlohmann::ordered_json Get(const Owner& owner) const { return get_(owner); }
    void Copy(const Owner& from, Owner& to, const ObjectRemap& remap) const { copy_(from, to, remap); }

    // The declared C++ type, for writes by name that pick a value by type (SettableValue.h).
    const ValueType& valueType() const { return valueType_; }
    // Writes a native value; an empty value writes the type's zero. std::invalid_argument when
    // the value is of another type or names an object of another kind.
    void SetValue(Owner& owner, const std::any& value) const {
        try {
            setValue_(owner, value);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("field '" + name_ + "': " + error.what());
        }
    }

private:
    std::string name_;
    FieldKind kind_;
    std::string type_;
    std::string expected_;
    Setter set_;
    Getter get_;
    Copier copy_;
    ValueType valueType_;
    ValueSetter setValue_;
};

// Appends the field to a registered type's fields; one of that name already there is an error.
template <class Owner>
void AddStoredField(std::vector<StoredField<Owner>>& fields, StoredField<Owner> field, const std::string& typeName) {
    for (const StoredField<Owner>& existing : fields) {
        if (existing.name() == field.name()) {
            throw std::invalid_argument("'" + typeName + "' already has a field '" + field.name() + "'");
        }
    }
    fields.push_back(std::move(field));
}

// A field of T (which derives from Owner) stored through a data member, or through a getter and
// a setter when setting has to run code.
template <class Owner, class T, class V, class M>
StoredField<Owner> MemberField(std::string name, V M::*member) {
    static_assert(std::is_base_of_v<M, T>, "the member must belong to the registered type or a base");
    static_assert(FieldCodec<V>::supported, "this field type cannot be stored");
    using Codec = FieldCodec<V>;
    return StoredField<Owner>(
        std::move(name), Codec::kind, Codec::TypeName(), Codec::Expected(),
        [member](Owner& o, const nlohmann::ordered_json& value, const ReferenceResolver& resolver) {
            static_cast<T&>(o).*member = Codec::Read(value, resolver);
        },
        [member](const Owner& o) { return Codec::Write(static_cast<const T&>(o).*member); },
        [member](const Owner& from, Owner& to, const ObjectRemap& remap) {
            static_cast<T&>(to).*member = Codec::Remap(static_cast<const T&>(from).*member, remap);
        },
        ValueTypeOf<V>(),
        [member](Owner& o, const std::any& value) { static_cast<T&>(o).*member = ValueFromAny<V>(value); });
}

template <class Owner, class T, class Get, class Set>
StoredField<Owner> PropertyField(std::string name, Get get, Set set) {
    using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
    static_assert(FieldCodec<V>::supported, "this property type cannot be stored");
    using Codec = FieldCodec<V>;
    return StoredField<Owner>(
        std::move(name), Codec::kind, Codec::TypeName(), Codec::Expected(),
        [set](Owner& o, const nlohmann::ordered_json& value, const ReferenceResolver& resolver) {
            std::invoke(set, static_cast<T&>(o), Codec::Read(value, resolver));
        },
        [get](const Owner& o) { return Codec::Write(std::invoke(get, static_cast<const T&>(o))); },
        [get, set](const Owner& from, Owner& to, const ObjectRemap& remap) {
            std::invoke(set, static_cast<T&>(to), Codec::Remap(std::invoke(get, static_cast<const T&>(from)), remap));
        },
        ValueTypeOf<V>(),
        [set](Owner& o, const std::any& value) { std::invoke(set, static_cast<T&>(o), ValueFromAny<V>(value)); });
}

}  // namespace engine
