/*
 * Sends script messages to the engine console at three levels. Write is instantiated once per
 * level, and Line turns the call's arguments into one string, so Log("a", true) writes "a true".
 */
#include <stdexcept>
#include <string>

#include "platform/engine/core/Console.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
// Any values, joined by spaces after tostring, as print does.
std::string Line(lua_State* L) {
    std::string line;
    // Counted before tostring is pushed, or the function itself would be taken for an argument.
    int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        // lua_pcall consumes the function it calls, so each round works on a copy and the original
        // stays on top for the next.
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            // The text is copied before the pop, since Lua may free the string once it leaves the
            // stack.
            std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "tostring failed";
            lua_pop(L, 2);
            throw std::runtime_error(error);
        }
        // Using the length keeps text with embedded zero bytes whole.
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        if (i > 1) line += ' ';
        if (text) line.append(text, size);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return line;
}

template <engine::LogLevel Level>
int Write(lua_State* L) {
    engine::Console::Write(Level, Line(L));
    return 0;
}
}  // namespace

void RegisterConsole(State& state) {
    lua::Library(state, "Console")
        .Raw("Log", &Write<engine::LogLevel::Info>)
        .Raw("LogWarning", &Write<engine::LogLevel::Warning>)
        .Raw("LogError", &Write<engine::LogLevel::Error>);
}

}  // namespace lua::bindings
