#pragma once
// A failure of Lua code or of the binding layer, seen from C++.
#include <stdexcept>
#include <string>

namespace lua {

class Error : public std::runtime_error {
public:
    // what() is the Lua message alone, so it can cross back into Lua unchanged.
    explicit Error(const std::string& message, std::string traceback = {})
        : std::runtime_error(message), traceback_(std::move(traceback)) {}

    const std::string& Traceback() const { return traceback_; }
    // Message and traceback on separate lines, for logs.
    std::string Describe() const {
        return traceback_.empty() ? std::string(what()) : std::string(what()) + "\n" + traceback_;
    }

private:
    std::string traceback_;
};

}  // namespace lua
