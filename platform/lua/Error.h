#pragma once
// A failure of Lua code or of the binding layer, seen from C++. The engine reports it, when it
// catches one, with its Lua traceback (engine::ScriptError).
#include <string>

#include "platform/engine/core/FailureReport.h"

namespace lua {

class Error : public engine::ScriptError {
public:
    // what() is the Lua message alone, so it can cross back into Lua unchanged.
    explicit Error(const std::string& message, std::string traceback = {})
        : engine::ScriptError(message, std::move(traceback)) {}
};

// A script that could not be loaded: not found, or not compiled. Nothing of it ran.
class LoadError : public Error {
public:
    using Error::Error;
};

}  // namespace lua
