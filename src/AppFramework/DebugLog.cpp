/*
 * Passes console lines to one process-wide sink, or to stderr while none is set. Log and LogError
 * check the Enabled switch first, whereas Write does not. SetSink and Write share one lock, so no
 * other thread can replace the sink in the middle of a line.
 */
#include "src/AppFramework/DebugLog.h"

#include <cstdio>
#include <mutex>

namespace AppFramework {

namespace {
struct SinkSlot {
    std::recursive_mutex mutex;
    DebugLog::Sink sink;
};

SinkSlot& Slot() {
    static SinkSlot slot;
    return slot;
}

void WriteToStderr(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
}  // namespace

void DebugLog::Log(std::string_view text) {
    if (Enabled) Write(LogLevel::Info, text);
}

void DebugLog::LogError(std::string_view text) {
    if (Enabled) Write(LogLevel::Error, text);
}

void DebugLog::SetSink(Sink sink) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.sink = std::move(sink);
}

void DebugLog::Write(LogLevel level, std::string_view text) {
    auto& slot = Slot();
    // Held while writing so lines from several threads never interleave.
    std::lock_guard lock(slot.mutex);
    if (slot.sink) {
        slot.sink(level, text);
    } else {
        WriteToStderr(level, text);
    }
}

}  // namespace AppFramework
