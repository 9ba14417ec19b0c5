#include "platform/engine/core/Component.h"

#include <string>
#include <typeinfo>

#include "platform/engine/core/Console.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/TypeName.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return sceneObject_->GetTransform(); }
World& Component::GetWorld() const { return sceneObject_->GetWorld(); }

std::string_view Component::TypeName() const {
    if (typeName_.empty()) typeName_ = ShortTypeName(typeid(*this));
    return typeName_;
}

void Component::ReportHookException(std::string_view hook, std::string_view message) const {
    std::string line = "Exception in ";
    line.append(TypeName()).append(".").append(hook).append(" on '");
    line.append(sceneObject_ ? sceneObject_->GetName() : GetName()).append("': ").append(message);
    Console::LogError(line);
}

}  // namespace engine
