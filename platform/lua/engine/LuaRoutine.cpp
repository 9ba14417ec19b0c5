/*
 * Drives a Lua coroutine from an engine routine. Start turns the body into a Lua thread and hands
 * Run to the owner; Run then loops: Resume runs the thread to its next yield, Interpret turns the
 * yielded value into a Step, and Run awaits the matching engine wait. The wait tables come from
 * kWaitScript, which RegisterWaits loads, and their kind strings must match the ones Interpret
 * compares. Errors leave Run as exceptions; one raised by a polled condition is first parked in a
 * shared Failure. A closed state gives a Done step, which ends the loop.
 */
#include "platform/lua/engine/LuaRoutine.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/lua/Error.h"
#include "platform/lua/StackGuard.h"

namespace lua {

namespace {

// Tables made by the wait constructors carry this metatable field.
constexpr const char* kWaitMark = "__routineWait";

// Each constructor returns a table with Wait as its metatable: WaitForSeconds(0.5) gives {kind =
// "seconds", seconds = 0.5}. Arguments are checked here with error level 2, so a mistake is blamed
// on the script's call and not on this chunk. setmetatable, type and error are captured as locals,
// so a script that later replaces those globals does not change the waits.
const char* const kWaitScript = R"lua(
local Wait = {__routineWait = true}
Wait.__index = Wait
Wait.__tostring = function(w) return "Wait(" .. w.kind .. ")" end
local setmetatable, type, error = setmetatable, type, error

local function seconds(kind, name)
  return function(s)
    if type(s) ~= "number" then error(name .. " expects a number of seconds", 2) end
    return setmetatable({kind = kind, seconds = s}, Wait)
  end
end
local function condition(kind, name)
  return function(fn)
    if type(fn) ~= "function" then error(name .. " expects a function", 2) end
    return setmetatable({kind = kind, condition = fn}, Wait)
  end
end

WaitForSeconds = seconds("seconds", "WaitForSeconds")
WaitForSecondsRealtime = seconds("realtime", "WaitForSecondsRealtime")
WaitForEndOfFrame = function() return setmetatable({kind = "endOfFrame"}, Wait) end
WaitUntil = condition("until", "WaitUntil")
WaitWhile = condition("while", "WaitWhile")
)lua";

// What one step of the Lua coroutine asked for.
struct Step {
    enum class Kind { Done, NextFrame, EndOfFrame, Seconds, Realtime, Condition, Operation, Routine };
    // Done by default, so returning an empty Step ends the routine.
    Kind kind = Kind::Done;
    float seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<engine::AsyncOperation> operation;
    engine::RoutineHandle routine;
};

// lua_tostring gives null for anything but strings and numbers, so error({}) is reported as
// "(error object is a table value)".
std::string ErrorText(lua_State* L, int idx) {
    if (const char* text = lua_tostring(L, idx)) return text;
    return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
}

// With an empty what, the Lua type name is used: yielding true reads "a routine yielded boolean;
// ...". Being noreturn lets Interpret end in this call without returning a Step.
[[noreturn]] void BadYield(lua_State* co, int idx, const std::string& what) {
    throw Error(std::string("a routine yielded ") + what + (what.empty() ? luaL_typename(co, idx) : "") +
                "; yield nil, WaitForSeconds(s), WaitForSecondsRealtime(s), WaitForEndOfFrame(), WaitUntil(fn), "
                "WaitWhile(fn), an operation, a sent web request or a Routine");
}

// A failure kept until the routine resumes.
using Failure = std::shared_ptr<std::optional<Error>>;

// A Lua condition polled by the scheduler. A failure (or a closed state) ends the wait and
// is kept, so the routine raises it when it resumes rather than inside the scheduler's poll.
std::function<bool()> Poll(Function fn, bool wantTrue, Failure failure) {
    // wantTrue is true for WaitUntil and false for WaitWhile. Truth follows Lua, where only nil
    // and false count as false: a WaitWhile function returning 0 gives truthy = true, which
    // differs from wantTrue, so the wait goes on.
    return [fn = std::move(fn), wantTrue, failure]() -> bool {
        if (!fn.IsAlive()) return true;
        try {
            Value result = fn.Call<Value>();
            bool truthy = !(result.IsNil() || (result.Type() == LUA_TBOOLEAN && !result.As<bool>()));
            return truthy == wantTrue;
        } catch (const Error& e) {
            *failure = e;
            return true;
        }
    };
}

void RawField(lua_State* L, int idx, const char* key) {
    // The push below moves the top, so a relative index is made absolute first: with 3 values on
    // the stack, -1 becomes 3.
    int table = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
    lua_pushstring(L, key);
    lua_rawget(L, table);
}

Step Interpret(lua_State* co, int idx, const Failure& failure) {
    Step step;
    if (lua_isnoneornil(co, idx)) {
        step.kind = Step::Kind::NextFrame;
        return step;
    }
    if (lua_type(co, idx) == LUA_TTABLE && lua_getmetatable(co, idx)) {
        // Raw reads only: a script's own metatable must not run code here.
        RawField(co, -1, kWaitMark);
        bool isWait = lua_toboolean(co, -1);
        lua_pop(co, 2);
        if (!isWait) BadYield(co, idx, "");
        RawField(co, idx, "kind");
        std::string kind = lua_type(co, -1) == LUA_TSTRING ? lua_tostring(co, -1) : "";
        lua_pop(co, 1);
        if (kind == "seconds" || kind == "realtime") {
            RawField(co, idx, "seconds");
            step.seconds = static_cast<float>(lua_tonumber(co, -1));
            lua_pop(co, 1);
            step.kind = kind == "seconds" ? Step::Kind::Seconds : Step::Kind::Realtime;
        } else if (kind == "endOfFrame") {
            step.kind = Step::Kind::EndOfFrame;
        } else if (kind == "until" || kind == "while") {
            RawField(co, idx, "condition");
            Function fn = Function::FromStack(co, -1);
            lua_pop(co, 1);
            step.kind = Step::Kind::Condition;
            step.condition = Poll(std::move(fn), kind == "until", failure);
        } else {
            BadYield(co, idx, "a wait of unknown kind '" + kind + "'");
        }
        return step;
    }
    if (lua::Is<std::shared_ptr<engine::AsyncOperation>>(co, idx)) {
        step.kind = Step::Kind::Operation;
        step.operation = lua::Get<std::shared_ptr<engine::AsyncOperation>>(co, idx);
        return step;
    }
    if (lua::Is<std::shared_ptr<engine::WebRequest>>(co, idx)) {
        auto request = lua::Get<std::shared_ptr<engine::WebRequest>>(co, idx);
        if (!request->isSent()) throw Error("a routine waits for a web request that was not sent (SendWebRequest)");
        step.kind = Step::Kind::Condition;
        // The closure shares ownership, so the request lives as long as the wait does. Disposing
        // of the request ends the wait just as finishing does.
        step.condition = [request] { return request->isDone() || request->isDisposed(); };
        return step;
    }
    if (lua::Is<engine::RoutineHandle>(co, idx)) {
        step.kind = Step::Kind::Routine;
        step.routine = lua::Get<engine::RoutineHandle>(co, idx);
        return step;
    }
    BadYield(co, idx, "");
}

// "coroutine (function at Main.lua:12)": where the routine's body was written, for reports.
std::string Origin(lua_State* L, lua_State* co) {
    lua_Debug frame;
    if (lua_status(co) == 0 && lua_gettop(co) > 0) {
        // Never run: its body waits at the bottom of its stack.
        lua_pushvalue(co, 1);
        lua_xmove(co, L, 1);
        lua_getinfo(L, ">S", &frame);
    } else if (lua_getstack(co, 0, &frame)) {
        // Suspended: the outermost running function is its body.
        int level = 0;
        while (lua_getstack(co, level + 1, &frame)) ++level;
        // The loop stops on a probe one level too far, so the frame is fetched again at the last
        // level that exists.
        lua_getstack(co, level, &frame);
        lua_getinfo(co, "S", &frame);
    } else {
        return "coroutine";
    }
    return std::string("coroutine (function at ") + frame.short_src + ":" + std::to_string(frame.linedefined) + ")";
}

// Can the coroutine be resumed: suspended in a yield, or made and never run.
bool Resumable(lua_State* co) {
    if (lua_status(co) == LUA_YIELD) return true;
    lua_Debug frame;
    // Status 0 is shared by coroutines that never ran, are running or have finished. Having no
    // active call rules out a running one, and a non-empty stack, which holds the body, rules out
    // a finished one.
    return lua_status(co) == 0 && lua_getstack(co, 0, &frame) == 0 && lua_gettop(co) > 0;
}

// Runs the coroutine to its next yield and reads what it waits for.
Step Resume(const Value& thread, const Failure& failure) {
    lua_State* L = thread.LuaState();
    if (!L) return {};
    StackGuard guard(L);
    thread.PushTo(L);
    lua_State* co = lua_tothread(L, -1);
    if (!Resumable(co)) throw Error("a routine's coroutine cannot be resumed: it is running or dead");
    int status = lua_resume(co, 0);
    if (status == 0) {
        // Drops the return values, which also makes Resumable refuse this thread from now on.
        lua_settop(co, 0);
        return {};
    }
    if (status != LUA_YIELD) {
        // Message and traceback are both read before the stack is cleared: the error object is on
        // top of co, and the traceback walks the calls still standing there.
        std::string message = ErrorText(co, -1);
        luaL_traceback(L, co, nullptr, 0);
        std::string traceback = lua_tostring(L, -1);
        lua_settop(co, 0);
        throw Error(message, std::move(traceback));
    }
    try {
        Step step = Interpret(co, 1, failure);
        lua_settop(co, 0);
        return step;
    } catch (...) {
        lua_settop(co, 0);
        throw;
    }
}

// Waits are named locals, never temporaries inside the co_await: GCC 12 destroys some
// temporaries of a co_await expression twice.
engine::Routine Run(Value thread) {
    // Shared with the closure made by Poll, which runs from the scheduler while this frame is
    // suspended. thread is a by-value parameter, so the frame keeps its own copy across
    // suspensions.
    auto failure = std::make_shared<std::optional<Error>>();
    Step step;
    while (true) {
        step = Resume(thread, failure);
        if (step.kind == Step::Kind::Done) co_return;
        if (step.kind == Step::Kind::NextFrame) {
            engine::WaitForNextFrame wait;
            co_await wait;
        } else if (step.kind == Step::Kind::EndOfFrame) {
            engine::WaitForEndOfFrame wait;
            co_await wait;
        } else if (step.kind == Step::Kind::Seconds) {
            engine::WaitForSeconds wait{step.seconds};
            co_await wait;
        } else if (step.kind == Step::Kind::Realtime) {
            engine::WaitForSecondsRealtime wait{step.seconds};
            co_await wait;
        } else if (step.kind == Step::Kind::Condition) {
            engine::WaitUntil wait{step.condition};
            co_await wait;
        } else if (step.kind == Step::Kind::Operation) {
            co_await step.operation;
        } else {
            co_await step.routine;
        }
        // Lets go of the finished condition, operation or handle before Lua runs again; otherwise
        // it would be held until the next Resume returned.
        step = Step();
        if (*failure) throw Error(**failure);
    }
}

}  // namespace

engine::RoutineHandle LuaRoutine::Start(engine::Behaviour& owner, const Value& body) {
    lua_State* L = body.LuaState();
    if (!L) throw std::invalid_argument("StartCoroutine expects a function or a coroutine, got nil");
    StackGuard guard(L);
    body.PushTo(L);
    if (lua_type(L, -1) == LUA_TFUNCTION) {
        // The new thread stays on top of L, where the garbage collector can reach it until the
        // Value is taken. A copy of the function moves to the thread's own stack, where lua_resume
        // expects it.
        lua_State* co = lua_newthread(L);
        lua_pushvalue(L, -2);
        lua_xmove(L, co, 1);
    } else if (lua_type(L, -1) == LUA_TTHREAD) {
        if (!Resumable(lua_tothread(L, -1))) throw std::invalid_argument("StartCoroutine: the coroutine has already run");
    } else {
        throw std::invalid_argument(std::string("StartCoroutine expects a function or a coroutine, got ") +
                                    luaL_typename(L, -1));
    }
    std::string where = Origin(L, lua_tothread(L, -1));
    if (owner.IsAttached()) where += " on '" + owner.GetSceneObject().GetName() + "'";
    return owner.StartCoroutine(Run(Value::FromStack(L, -1)), std::move(where));
}

void LuaRoutine::RegisterWaits(lua_State* L) {
    StackGuard guard(L);
    if (luaL_loadbuffer(L, kWaitScript, std::char_traits<char>::length(kWaitScript), "=gluabind.waits") != 0 ||
        lua_pcall(L, 0, 0, 0) != 0) {
        throw Error("the routine waits did not load: " + ErrorText(L, -1));
    }
}

}  // namespace lua
