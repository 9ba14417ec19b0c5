#pragma once
// Properties of engine objects that can be written by name at run time (a scene's property
// variants): the registered stored fields and properties of a component's type (with those it
// inherits) and a behaviour's "enabled"; those of a data asset's type; a scene object's "name",
// "tag" and "layer"; a material's "color" and "mainTexture". Nothing else is settable by name.
#include <any>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/SettableValue.h"

namespace engine {

struct SettableProperty {
    ValueType type;
    // Writes through the property's setter (SettableValue.h says what it accepts); throws
    // std::invalid_argument for a refused value, or whatever the setter throws.
    std::function<void(const std::any&)> set;
};

// The property of exactly that name (case included) on target, or nullopt.
std::optional<SettableProperty> FindSettableProperty(Object& target, std::string_view name);

}  // namespace engine
