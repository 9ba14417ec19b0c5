/*
 * Does the work of LuaTask that needs no template: loading a module, reading its event functions
 * and turning the answer of OnUpdate into a task status. When a task wakes without a live cache
 * entry, RequireModule fetches the table and LuaHandles::Fill reads the functions listed by
 * LuaKeys into a new entry. CallUpdate later runs with a handle copied from such an entry. Values
 * of the wrong type throw, with the module path in the message.
 */
#include "src/Extends/LuaTask.h"

#include <cmath>
#include <cstdio>

#include "platform/lua/StackGuard.h"
#include "platform/lua/State.h"
#include "platform/lua/Value.h"
#include "platform/lua/detail/ErrorTexts.h"
#include "src/AppFramework/LuaManager.h"

namespace Extends {

// This one array ties a module key to its Lua-visible member name and its C++ member. ReadKeys
// pushes values in this order and Fill takes them back in the same order, so a new event needs a
// row here, a member in LuaHandles and a larger array size.
const std::array<LuaKey, 19>& LuaKeys() {
    static const std::array<LuaKey, 19> keys{{
        {"OnAwake", "OnAwake_lua", &LuaHandles::OnAwake_lua},
        {"OnBehaviorComplete", "OnBehaviorComplete_lua", &LuaHandles::OnBehaviorComplete_lua},
        {"OnBehaviorRestart", "OnBehaviorRestart_lua", &LuaHandles::OnBehaviorRestart_lua},
        {"OnCollisionEnter", "OnCollisionEnter_lua", &LuaHandles::OnCollisionEnter_lua},
        {"OnCollisionEnter2D", "OnCollisionEnter2D_lua", &LuaHandles::OnCollisionEnter2D_lua},
        {"OnCollisionExit", "OnCollisionExit_lua", &LuaHandles::OnCollisionExit_lua},
        {"OnCollisionExit2D", "OnCollisionExit2D_lua", &LuaHandles::OnCollisionExit2D_lua},
        {"OnControllerColliderHit", "OnControllerColliderHit_lua", &LuaHandles::OnControllerColliderHit_lua},
        {"OnEnd", "OnEnd_lua", &LuaHandles::OnEnd_lua},
        {"OnFixedUpdate", "OnFixedUpdate_lua", &LuaHandles::OnFixedUpdate_lua},
        {"OnLateUpdate", "OnLateUpdate_lua", &LuaHandles::OnLateUpdate_lua},
        {"OnPause", "OnPause_lua", &LuaHandles::OnPause_lua},
        {"OnReset", "OnReset_lua", &LuaHandles::OnReset_lua},
        {"OnStart", "OnStart_lua", &LuaHandles::OnStart_lua},
        {"OnTriggerEnter", "OnTriggerEnter_lua", &LuaHandles::OnTriggerEnter_lua},
        {"OnTriggerEnter2D", "OnTriggerEnter2D_lua", &LuaHandles::OnTriggerEnter2D_lua},
        {"OnTriggerExit", "OnTriggerExit_lua", &LuaHandles::OnTriggerExit_lua},
        {"OnTriggerExit2D", "OnTriggerExit2D_lua", &LuaHandles::OnTriggerExit2D_lua},
        {"OnUpdate", "OnUpdate_lua", &LuaHandles::OnUpdate_lua},
    }};
    return keys;
}

namespace {

// Reads every module key in one protected call: a module table may inherit its functions
// through a metatable, whose lookups may fail.
int ReadKeys(lua_State* L) {
    // The 19 values fit within the 20 free stack slots Lua guarantees a C function; a list of more
    // than 20 keys would need lua_checkstack first.
    for (const LuaKey& key : LuaKeys()) lua_getfield(L, 1, key.key);
    return static_cast<int>(LuaKeys().size());
}

}  // namespace

void LuaHandles::Fill(const lua::Table& module, const std::string& path) {
    lua_State* L = module.LuaState();
    if (!L) throw lua::Error("the module table of '" + path + "' belongs to a closed Lua state");
    lua::StackGuard guard(L);
    const int base = lua_gettop(L);
    lua_pushcfunction(L, ReadKeys);
    module.PushTo(L);
    if (lua_pcall(L, 1, static_cast<int>(LuaKeys().size()), 0) != 0) {
        // An error value that is neither a string nor a number makes lua_tostring return null,
        // hence the fallback text.
        const char* message = lua_tostring(L, -1);
        throw lua::Error("reading the functions of '" + path + "': " + (message ? message : "an error without a message"));
    }
    // lua_pcall has replaced the function and its argument with the results, so OnAwake sits at
    // base + 1 and OnUpdate, the last key, at base + 19.
    int at = base + 1;
    for (const LuaKey& key : LuaKeys()) {
        const int type = lua_type(L, at);
        // A callable table is refused as well, since only the raw type counts. The exception
        // leaves the LuaPtrs constructor, so Awake never puts a half-filled entry into the cache.
        if (type != LUA_TNIL && type != LUA_TFUNCTION) {
            throw lua::Error(lua::detail::BadArgumentText(1, "'" + path + "." + key.key + "'",
                                                          std::string("function expected, got ") + lua_typename(L, type)));
        }
        this->*key.handle = lua::Function::FromStack(L, at++);
    }
}

// Calls Lua's global require and insists that its first result is a table. A module file that
// returns nothing makes require answer true, which ends here as "a boolean is not a table".
lua::Table RequireModule(const std::string& path) {
    const std::string where = "require('" + path + "')";
    AppFramework::LuaManager* manager = AppFramework::LuaManager::Instanse.Get();
    lua::State* state = manager ? manager->GetState() : nullptr;
    if (!state) throw std::runtime_error(where + ": no Lua state is running");
    lua::Value name;
    {
        // The path passes over the Lua stack to become a Value, and the block ends the guard's
        // scope before require runs.
        lua_State* L = state->LuaState();
        lua::StackGuard guard(L);
        lua::Push(L, path);
        name = lua::Value::FromStack(L, -1);
    }
    const auto results = manager->CallFunction("require", {name});
    // Null means there was no function to call; an empty list means it ran and returned nothing.
    if (!results) throw std::runtime_error(where + ": there is no global function require");
    if (results->empty()) throw engine::InvalidCastError(where, "nothing", "a table");
    const lua::Value& module = results->front();
    if (module.Type() != LUA_TTABLE) {
        lua_State* L = state->LuaState();
        throw engine::InvalidCastError(where, module.IsNil() ? "nil" : std::string("a ") + lua_typename(L, module.Type()),
                                       "a table");
    }
    return module.As<lua::Table>();
}

engine::TaskStatus CallUpdate(const lua::Function& update, const std::shared_ptr<engine::Task>& self,
                              const std::string& path) {
    if (!update.IsSet()) return engine::TaskStatus::Inactive;
    // Taking the results as plain Values lets the checks below tell no value, nil and a wrong type
    // apart; results after the first are ignored.
    const auto results = update.Call<std::vector<lua::Value>>(self);
    const std::string where = path + ".OnUpdate";
    const char* expected = "a TaskStatus";
    if (results.empty()) throw engine::InvalidCastError(where, "no value", expected);
    const lua::Value& result = results.front();
    if (result.IsNil()) throw engine::InvalidCastError(where, "nil", expected);
    // The raw type is tested, so the string "2" is refused although Lua could convert it to a
    // number.
    if (result.Type() != LUA_TNUMBER) {
        throw engine::InvalidCastError(where, std::string("a ") + lua_typename(result.LuaState(), result.Type()), expected);
    }
    const double number = result.As<double>();
    // Whole numbers from 0 to 3 pass, which keeps the cast below in range: 2 is accepted, 2.5 and
    // 4 are not. NaN fails the first comparison because it differs from itself, and infinity fails
    // the range test.
    if (number != std::trunc(number) || number < 0 || number > 3) {
        // The longest text %.14g gives has 21 characters, such as -1.2345678901234e-308, so 32
        // bytes are enough.
        char text[32];
        std::snprintf(text, sizeof text, "%.14g", number);
        throw engine::InvalidCastError(where, std::string("the number ") + text, expected);
    }
    return static_cast<engine::TaskStatus>(static_cast<int>(number));
}

}  // namespace Extends
