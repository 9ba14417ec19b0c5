#pragma once
// Registers the exported classes in a Lua state. Constructing any binder makes it the one
// binder instance (the last constructed wins); the base itself binds nothing and says so.
namespace lua {
class State;
}

namespace AppFramework {

class LuaBinder {
public:
    LuaBinder();
    virtual ~LuaBinder();
    LuaBinder(const LuaBinder&) = delete;
    LuaBinder& operator=(const LuaBinder&) = delete;

    // The base throws std::logic_error "Please generate MyLuaBinder files first!".
    virtual void Bind(lua::State& state);

    // The last constructed binder still alive, or null.
    static LuaBinder* Instance();
};

}  // namespace AppFramework
