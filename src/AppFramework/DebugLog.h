#pragma once
// The one switch for the system's own diagnostic lines, and the console they go to.
#include <atomic>
#include <functional>
#include <string_view>

namespace AppFramework {

enum class LogLevel { Info, Warning, Error };

class DebugLog {
public:
    // On from the start; HomeScreen turns it off when its debug setting is off. Atomic because
    // SDK events may log from their own threads.
    static inline std::atomic<bool> Enabled{true};

    // Write only while Enabled is on.
    static void Log(std::string_view text);
    static void LogError(std::string_view text);

    // Where console lines go: stderr until the engine points it at its console. An empty sink
    // goes back to stderr. Lines are handed over one at a time under a lock, so the sink must
    // not write through DebugLog itself.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    // Writes a console line whatever the switch says (the engine log of Util).
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace AppFramework
