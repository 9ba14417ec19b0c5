#pragma once
// The loggers by owner, one registry for the process, made by the first registration. Owners
// are kept by their instance id, which no later object takes, so a new object never finds the
// logger of a destroyed one. Main thread only; Reset() puts it back as it started (tests).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/AppFramework/FastFileLog/Logger.h"

namespace FastFileLog {

class LoggerRegistry {
public:
    // The log folder below the data folder; nothing sets it, so it is empty.
    std::string LogFolder;
    std::vector<std::shared_ptr<Logger>> Loggers;                   // in registration order
    std::map<std::int64_t, std::shared_ptr<Logger>> LoggersByOwner;  // by the owner's instance id

    using LoggerFactory = std::function<std::shared_ptr<Logger>(const std::string& name, bool enabled)>;
    static inline LoggerFactory Factory = [](const std::string& name, bool enabled) {
        return std::make_shared<Logger>(name, enabled);
    };
    static inline std::shared_ptr<LoggerRegistry> Instance;

    static bool Exists() { return Instance != nullptr; }
    // Creates the registry when missing. An owner registered before keeps its logger and its
    // settings. A null or destroyed owner throws std::invalid_argument.
    static void Register(const engine::Object* owner, const std::string& name, bool printToScreen, bool printToFile);
    // The owner's logger logs the message; nothing for a null owner, no registry or an owner
    // without a logger.
    static void Log(const engine::Object* owner, std::string_view message);
    // The owner's logger, or null.
    static std::shared_ptr<Logger> Find(const engine::Object* owner);

    static void Reset();
};

}  // namespace FastFileLog
