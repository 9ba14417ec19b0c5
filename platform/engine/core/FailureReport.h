#pragma once
// The one form every failure caught on the engine's behalf is reported in, so a script author
// reads the same shape whichever callback failed:
//   Lua error in <where>: <message>       (an error a script raised; its traceback on the lines after)
//   Exception in <where>: <message>       (any other failure)
// <where> names the callback in the script's terms ("Update_Lua on 'Player'", "timer callback on
// 'GameManager'", "web request callback for <url>").
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// An error raised by script code, with the script's traceback beside its message.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message, std::string traceback = {})
        : std::runtime_error(message), traceback_(std::move(traceback)) {}

    const std::string& Traceback() const { return traceback_; }

private:
    std::string traceback_;
};

std::string DescribeFailure(std::string_view where, const std::exception& error);
// A failure known only by its message (an exception of no known type).
std::string DescribeFailure(std::string_view where, std::string_view message);
std::string DescribeScriptFailure(std::string_view where, std::string_view message, std::string_view traceback);

// Writes the description as one error line of the console.
void LogFailure(std::string_view where, const std::exception& error);
void LogFailure(std::string_view where, std::string_view message);

}  // namespace engine
