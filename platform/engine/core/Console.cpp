#include "platform/engine/core/Console.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Recursive, so a sink that itself logs cannot deadlock.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Console::Sink& CurrentSink() {
    static Console::Sink sink;
    return sink;
}
}  // namespace

void Console::WriteDefault(LogLevel level, std::string_view message) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    std::fprintf(out, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    std::fflush(out);
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

void Console::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Console::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Console::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Console::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
    } else {
        WriteDefault(level, message);
    }
}

Console::Sink Console::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
