/*
 * Puts closures in place of five io and os functions, so that a path is checked against the run's
 * folders before the file system is changed. Replace keeps each original function as its closure's
 * first upvalue, and four of the guards end by calling it through CallLibrary with the script's
 * own arguments. TmpName makes its file itself and leaves the original uncalled. The library
 * tables are edited in place, so they must exist beforehand.
 */
#include "platform/lua/FileGuard.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/RunFolders.h"

namespace lua {

namespace {

using Act = engine::RunFolders::Act;

// Runs check; a refusal becomes a Lua error, raised once no C++ frame of ours holds anything.
template <class Check>
void CheckOrRaise(lua_State* L, Check check) {
    bool refused = false;
    try {
        check();
    } catch (const std::exception& error) {
        // lua_pushstring copies the text, which has to happen here because the exception is gone
        // once the handler ends.
        lua_pushstring(L, error.what());
        refused = true;
    }
    if (refused) lua_error(L);
}

// The library's own function, the first upvalue, called with every argument given.
int CallLibrary(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    // Moves the function below its arguments: with two arguments the stack becomes function, a, b,
    // so the top is 3 and the call takes 3 - 1 = 2.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    // The call consumed the function and arguments, so whatever is left on the stack is the
    // results.
    return lua_gettop(L);
}

int Open(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    // Any of the three characters means the file may change: "r+b" is checked for its plus sign,
    // "rb" goes straight through.
    if (std::strpbrk(mode, "wa+")) CheckOrRaise(L, [&] { engine::RunFolders::Check(name, Act::Write); });
    return CallLibrary(L);
}

int Output(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING) {
        const char* name = lua_tostring(L, 1);
        CheckOrRaise(L, [&] { engine::RunFolders::Check(name, Act::Write); });
    }
    return CallLibrary(L);
}

int Remove(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    CheckOrRaise(L, [&] { engine::RunFolders::Check(name, Act::Delete); });
    return CallLibrary(L);
}

int Rename(lua_State* L) {
    const char* from = luaL_checkstring(L, 1);
    const char* to = luaL_checkstring(L, 2);
    // Both ends are checked before the library runs, so a refused target leaves the source where
    // it was.
    CheckOrRaise(L, [&] {
        engine::RunFolders::Check(from, Act::Rename);
        engine::RunFolders::Check(to, Act::Rename);
    });
    return CallLibrary(L);
}

int TmpName(lua_State* L) {
    // A plain array, since the lua_pushstring below can raise a Lua error, which may skip the
    // destructor of a std::string.
    char made[4096] = {};
    CheckOrRaise(L, [&] {
        const std::filesystem::path folder = engine::Application::temporaryCachePath();
        engine::RunFolders::Check(folder, Act::Create);
        std::filesystem::create_directories(folder);
        const std::string pattern = (folder / "lua_XXXXXX").string();
        // Equal length is refused too: the last byte must stay zero to end the string.
        if (pattern.size() >= sizeof made) {
            throw std::runtime_error("os.tmpname: the temporary folder's path is too long");
        }
        pattern.copy(made, pattern.size());
        // mkstemp overwrites the six X characters with a unique ending and creates the file, so
        // the name is already taken when the script receives it.
        const int fd = ::mkstemp(made);
        if (fd < 0) {
            throw std::runtime_error("os.tmpname: cannot create a file in " + folder.string() + ": " +
                                     std::strerror(errno));
        }
        ::close(fd);
    });
    lua_pushstring(L, made);
    return 1;
}

void Replace(lua_State* L, const char* library, const char* name, lua_CFunction guard) {
    lua_getglobal(L, library);
    if (!lua_istable(L, -1)) {
        throw std::logic_error(std::string("InstallFileGuard: the ") + library + " library is not open");
    }
    lua_getfield(L, -1, name);
    // Pops the original function into upvalue 1 of the new closure, where CallLibrary looks for
    // it.
    lua_pushcclosure(L, guard, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

void InstallFileGuard(lua_State* L) {
    Replace(L, "io", "open", &Open);
    Replace(L, "io", "output", &Output);
    Replace(L, "os", "remove", &Remove);
    Replace(L, "os", "rename", &Rename);
    Replace(L, "os", "tmpname", &TmpName);
}

}  // namespace lua
