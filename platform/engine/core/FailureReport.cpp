#include "platform/engine/core/FailureReport.h"

#include "platform/engine/core/Console.h"

namespace engine {

std::string DescribeFailure(std::string_view where, const std::exception& error) {
    if (const auto* script = dynamic_cast<const ScriptError*>(&error)) {
        return DescribeScriptFailure(where, script->what(), script->Traceback());
    }
    return DescribeFailure(where, std::string_view(error.what()));
}

std::string DescribeFailure(std::string_view where, std::string_view message) {
    std::string text = "Exception in ";
    return text.append(where).append(": ").append(message);
}

std::string DescribeScriptFailure(std::string_view where, std::string_view message, std::string_view traceback) {
    std::string text = "Lua error in ";
    text.append(where).append(": ").append(message);
    if (!traceback.empty()) text.append("\n").append(traceback);
    return text;
}

void LogFailure(std::string_view where, const std::exception& error) { Console::LogError(DescribeFailure(where, error)); }

void LogFailure(std::string_view where, std::string_view message) { Console::LogError(DescribeFailure(where, message)); }

}  // namespace engine
