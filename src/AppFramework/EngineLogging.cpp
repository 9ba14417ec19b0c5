/*
 * Installs a sink that hands each DebugLog line to the engine console with its level translated;
 * Info has no case of its own and takes the default.
 */
#include "src/AppFramework/EngineLogging.h"

#include "platform/engine/core/Console.h"
#include "src/AppFramework/DebugLog.h"

namespace AppFramework {

namespace {
engine::LogLevel EngineLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return engine::LogLevel::Warning;
        case LogLevel::Error: return engine::LogLevel::Error;
        default: return engine::LogLevel::Info;
    }
}
}  // namespace

void InstallEngineLogging() {
    DebugLog::SetSink([](LogLevel level, std::string_view text) { engine::Console::Write(EngineLevel(level), text); });
}

}  // namespace AppFramework
