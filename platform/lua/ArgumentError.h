#pragma once
// A Lua value that does not convert to the C++ type a call expects.
#include "platform/lua/Error.h"

namespace lua {

class ArgumentError : public Error {
public:
    // detail reads like "number expected, got string".
    ArgumentError(int index, std::string detail)
        : Error("bad argument #" + std::to_string(index) + " (" + detail + ")"), index_(index), detail_(std::move(detail)) {}

    int Index() const { return index_; }
    const std::string& Detail() const { return detail_; }

private:
    int index_;
    std::string detail_;
};

}  // namespace lua
