#pragma once
// One stored field of a registered component type, by name: how to set it from its JSON form,
// read it back, and copy it onto a clone. Made by ComponentRegistration::Field and ::Property.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/StoredField.h"

namespace engine {

using ComponentField = StoredField<Component>;

}  // namespace engine
