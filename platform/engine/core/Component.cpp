#include "platform/engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/core/Console.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

namespace {
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Only plain class names lose their namespaces; template arguments would be cut wrongly.
    if (name.find('<') == std::string::npos) {
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}
}  // namespace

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
