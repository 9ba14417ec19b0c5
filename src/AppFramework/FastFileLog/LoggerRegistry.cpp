#include "src/AppFramework/FastFileLog/LoggerRegistry.h"

#include <stdexcept>

namespace FastFileLog {

void LoggerRegistry::Register(const engine::Object* owner, const std::string& name, bool printToScreen,
                              bool printToFile) {
    if (!owner || owner->IsDestroyed())
        throw std::invalid_argument("LoggerRegistry.Register: logger '" + name + "' needs a live owner");
    if (!Instance) Instance = std::make_shared<LoggerRegistry>();
    LoggerRegistry& registry = *Instance;
    if (registry.LoggersByOwner.count(owner->GetInstanceID())) return;
    std::shared_ptr<Logger> logger = Factory(name, true);
    if (!logger) throw std::logic_error("LoggerRegistry.Factory made no logger for '" + name + "'");
    registry.LoggersByOwner.emplace(owner->GetInstanceID(), logger);
    registry.Loggers.push_back(logger);
    logger->printToScreen = printToScreen;
    logger->printToFile = printToFile;
    logger->key = engine::Ref<engine::Object>(const_cast<engine::Object*>(owner));
}

std::shared_ptr<Logger> LoggerRegistry::Find(const engine::Object* owner) {
    if (!owner || owner->IsDestroyed() || !Instance) return nullptr;
    auto found = Instance->LoggersByOwner.find(owner->GetInstanceID());
    return found == Instance->LoggersByOwner.end() ? nullptr : found->second;
}

void LoggerRegistry::Log(const engine::Object* owner, std::string_view message) {
    if (auto logger = Find(owner)) logger->Log(message);
}

void LoggerRegistry::Reset() {
    Instance.reset();
    Factory = [](const std::string& name, bool enabled) { return std::make_shared<Logger>(name, enabled); };
}

}  // namespace FastFileLog
