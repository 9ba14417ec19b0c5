#pragma once
// The engine's log. Every line goes to one sink; tests install their own to read what was logged.
// Callable from any thread: the sink is called under a lock, so lines never interleave.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Name of a level as shown in the default sink's prefix: "Info", "Warning", "Error".
const char* LogLevelName(LogLevel level);

class Console {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one. An empty sink restores the default,
    // which writes "[Info] ..." to stdout and warnings and errors to stderr.
    static Sink SetSink(Sink sink);
    // The default sink itself, for sinks that wrap an empty previous one.
    static void WriteDefault(LogLevel level, std::string_view message);

private:
    Console() = delete;
};

}  // namespace engine
