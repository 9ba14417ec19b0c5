/*
 * Sends each line to the installed sink, or to the standard streams when there is none. The sink
 * is shared by all threads and guarded by one mutex.
 */
#include "platform/lua/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace lua {

namespace {
std::mutex sinkMutex;
std::shared_ptr<Log::Sink> sink;

void Write(Log::Level level, std::string_view line) {
    std::shared_ptr<Log::Sink> current;
    {
        std::lock_guard lock(sinkMutex);
        // Copying the pointer keeps a sink alive if it is replaced mid-call, and lets it run
        // unlocked, so a sink that logs does not deadlock.
        current = sink;
    }
    if (current) {
        (*current)(level, line);
        return;
    }
    std::FILE* out = level == Log::Level::Error ? stderr : stdout;
    // The explicit length is needed because a string_view need not end in a zero.
    std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::SetSink(Sink newSink) {
    std::lock_guard lock(sinkMutex);
    sink = newSink ? std::make_shared<Sink>(std::move(newSink)) : nullptr;
}

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

}  // namespace lua
