#pragma once
// One stored field of a registered component type, by name: how to set it from its JSON form,
// read it back, and copy it onto a clone. Made by ComponentRegistration::Field and ::Property.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/ReferenceResolver.h"

namespace engine {

class ComponentField {
public:
    using Setter = std::function<void(Component&, const nlohmann::ordered_json&, const ReferenceResolver&)>;
    using Getter = std::function<nlohmann::ordered_json(const Component&)>;
    using Copier = std::function<void(const Component& from, Component& to, const ObjectRemap&)>;

    ComponentField(std::string name, FieldKind kind, std::string type, std::string expected, Setter set, Getter get,
                   Copier copy);

    const std::string& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    // The C++ type as the scene format names it ("float", "Ref<Camera>", "std::vector<int>").
    const std::string& type() const { return type_; }
    // What the JSON form must look like, for messages ("a number", "a list, each item a text").
    const std::string& expected() const { return expected_; }

    // std::invalid_argument "field '<name>': expects ..., got ..." for a value of the wrong form.
    void Set(Component& component, const nlohmann::ordered_json& value,
             const ReferenceResolver& resolver = ReferenceResolver::None()) const;
    // References read back as the instance id of their target, or null.
    nlohmann::ordered_json Get(const Component& component) const { return get_(component); }
    void Copy(const Component& from, Component& to, const ObjectRemap& remap) const { copy_(from, to, remap); }

private:
    std::string name_;
    FieldKind kind_;
    std::string type_;
    std::string expected_;
    Setter set_;
    Getter get_;
    Copier copy_;
};

}  // namespace engine
