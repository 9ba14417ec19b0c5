#include "platform/engine/core/ConsoleRecorder.h"

namespace engine {

ConsoleRecorder::ConsoleRecorder() {
    previous_ = Console::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

ConsoleRecorder::~ConsoleRecorder() { Console::SetSink(std::move(previous_)); }

std::vector<ConsoleRecorder::Line> ConsoleRecorder::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> ConsoleRecorder::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

bool ConsoleRecorder::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void ConsoleRecorder::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
