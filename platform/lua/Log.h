#pragma once
// Where the binding layer writes its own lines. The host points it at the engine console.
#include <functional>
#include <string_view>

namespace lua {

class Log {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // An empty sink restores the default (standard output and error). Thread-safe.
    static void SetSink(Sink sink);
    static void Info(std::string_view line);
    static void Error(std::string_view line);
};

}  // namespace lua
