#pragma once
#include <lua.hpp>

namespace lua {

// Restores the stack top when it goes out of scope.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;
    int Top() const { return top_; }

private:
    lua_State* L_;
    int top_;
};

}  // namespace lua
