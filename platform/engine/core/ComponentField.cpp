#include "platform/engine/core/ComponentField.h"

#include <stdexcept>

namespace engine {

ComponentField::ComponentField(std::string name, FieldKind kind, std::string type, std::string expected, Setter set,
                               Getter get, Copier copy)
    : name_(std::move(name)),
      kind_(kind),
      type_(std::move(type)),
      expected_(std::move(expected)),
      set_(std::move(set)),
      get_(std::move(get)),
      copy_(std::move(copy)) {}

void ComponentField::Set(Component& component, const nlohmann::ordered_json& value,
                         const ReferenceResolver& resolver) const {
    try {
        set_(component, value, resolver);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("field '" + name_ + "': " + error.what());
    }
}

}  // namespace engine
