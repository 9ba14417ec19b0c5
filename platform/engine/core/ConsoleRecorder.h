#pragma once
// Records console lines while it lives, instead of printing them; restores the previous sink after.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Console.h"

namespace engine {

class ConsoleRecorder {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    ConsoleRecorder();
    ~ConsoleRecorder();
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    std::vector<Line> Lines() const;
    // Texts of the lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    // Whether any line of the level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    Console::Sink previous_;
};

}  // namespace engine
