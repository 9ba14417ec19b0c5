#include "platform/engine/core/Component.h"

#include <string>
#include <typeinfo>

#include "platform/engine/core/FailureReport.h"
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

std::string Component::HookName(std::string_view hook) const {
    std::string name(TypeName());
    return name.append(".").append(hook);
}

namespace {
std::string HookWhere(const Component& component, std::string_view hook) {
    std::string where = component.HookName(hook);
    const SceneObject* object = component.IsAttached() ? &component.GetSceneObject() : nullptr;
    return where.append(" on '").append(object ? object->GetName() : component.GetName()).append("'");
}
}  // namespace

void Component::ReportHookException(std::string_view hook, const std::exception& error) const {
    LogFailure(HookWhere(*this, hook), error);
}

void Component::ReportHookException(std::string_view hook, std::string_view message) const {
    LogFailure(HookWhere(*this, hook), message);
}

}  // namespace engine
