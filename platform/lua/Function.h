#pragma once
// Handle on a Lua function. Calls are protected: a Lua error comes back as lua::Error
// with the Lua message and its traceback, and the stack is restored.
#include "platform/lua/Reference.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace lua {

class Value;

namespace detail {
// The failure of the protected call whose message handler sat at base: restores the
// stack to base - 1 and throws lua::Error with the message and traceback.
[[noreturn]] void ThrowCallFailure(lua_State* L, int base);
// Runs the protected call whose message handler sits at base and function at base + 1.
// Results start at base + 1 (the handler stays below them).
inline void ProtectedCall(lua_State* L, int base, int nargs, int nresults) {
    if (lua_pcall(L, nargs, nresults, base) != 0) [[unlikely]]
        ThrowCallFailure(L, base);
}
void PushMessageHandler(lua_State* L);
}  // namespace detail

class Function : public Reference {
public:
    Function() = default;
    Function(const Function&) = default;
    Function& operator=(const Function&) = default;
    // The moved-from handle is unset, so it must not keep calling through its copy of the target.
    Function(Function&& other) noexcept : Reference(std::move(other)), run_(std::exchange(other.run_, {})) {}
    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            Reference::operator=(std::move(other));
            run_ = std::exchange(other.run_, {});
        }
        return *this;
    }
    static Function FromStack(lua_State* L, int idx);  // nil gives an unset handle; throws unless a function

    // Calls with the arguments. R = void discards results, R = std::vector<Value> keeps
    // them all, any other R converts the first.
    template <class R = void, class... A>
    R Call(const A&... args) const;

    // The per-frame call: nothing when the handle is unset or its state closed, else one
    // protected call without arguments or results. It reads the handle's reference and state
    // once, where Call checks and fetches them step by step.
    void CallIfAlive() const {
        const detail::RefCore* core = core_.get();
        if (!core || core->released) return;
        const detail::StateCore* state = core->state.get();
        lua_State* L = state->L;
        if (!L) return;
        const int base = lua_gettop(L) + 1;
        lua_rawgeti(L, LUA_REGISTRYINDEX, state->tracebackRef);
        lua_rawgeti(L, LUA_REGISTRYINDEX, core->ref);
        detail::ProtectedCall(L, base, 0, 0);
        lua_settop(L, base - 1);
    }

    // CallIfAlive for a run of calls that share one message handler (the engine's frame pass):
    // the first call of the run pushes it and leaves it at the top of the stack, the next ones
    // find it there and push only their function. Where a run would start, start() decides: it
    // returns false for a plain CallIfAlive, or true after arranging for EndRun once the run is
    // over. A call made from inside one of the run's calls is a plain CallIfAlive. A Lua error
    // throws with the stack as the run had it, or, in the run's first call, as it was before.
    template <class Start>
    void CallIfAliveInRun(Start&& start) const {
        detail::StateCore* state = run_.state;
        if (!state || run_.epoch != state->handleEpoch.load(std::memory_order_relaxed)) [[unlikely]] {
            if (!FindRunTarget()) return;
            state = run_.state;
        }
        lua_State* L = state->L;
        // Only the run's calls set runHandler, and each leaves the stack as it found it.
        int handler = lua_gettop(L);
        const bool first = state->runDepth > 0 || handler == 0 || handler != state->runHandler;
        if (first) [[unlikely]] {
            if (state->runDepth > 0 || !start()) return CallIfAlive();
            lua_rawgeti(L, LUA_REGISTRYINDEX, state->tracebackRef);
            state->runHandler = ++handler;
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, run_.ref);
        ++state->runDepth;
        const int failed = lua_pcall(L, 0, 0, handler);
        --state->runDepth;
        if (failed) [[unlikely]] {
            if (first) state->runHandler = 0;
            detail::ThrowCallFailure(L, first ? handler : handler + 1);
        }
    }
    // Takes the run's handler off the stack, when it is still at the top.
    void EndRun() const {
        if (!core_) return;
        detail::StateCore* state = core_->state.get();
        lua_State* L = state->L;
        const int handler = std::exchange(state->runHandler, 0);
        if (L && handler > 0 && lua_gettop(L) == handler && lua_tocfunction(L, handler) == state->messageHandler) {
            lua_settop(L, handler - 1);
        }
    }

    // The step-wise protocol: BeginPCall pushes the function, Push adds arguments, PCall
    // runs it (results stay on the stack), EndPCall restores the stack. On a Lua error
    // PCall restores the stack itself and throws; no EndPCall is needed then.
    void BeginPCall() const;
    template <class T>
    void Push(const T& value) const {
        lua::Push(RequireState("function"), value);
    }
    void PCall(int nresults = 0) const;
    void EndPCall() const;
    // Result i (0-based) of the last PCall, while before EndPCall.
    template <class T>
    decltype(auto) Result(int i = 0) const {
        return lua::Get<T>(core_->state->L, core_->callTops.back() + 2 + i);
    }
    int ResultCount() const;

    // Same Lua function as other.
    bool operator==(const Function& other) const { return SameValue(other); }

private:
    explicit Function(std::shared_ptr<detail::RefCore> core) : Reference(std::move(core)) {}

    // What CallIfAliveInRun calls, kept beside the handle so a frame pass need not reach the shared
    // core: right while the state's handleEpoch stays at `epoch`, as nothing was disposed,
    // released or closed since it was taken from a usable handle.
    struct RunTarget {
        detail::StateCore* state = nullptr;
        int ref = LUA_NOREF;
        std::uint32_t epoch = 0;
    };
    // Takes the target afresh; false when the handle is unset or its state closed.
    bool FindRunTarget() const {
        const detail::RefCore* core = core_.get();
        if (!core || core->released || !core->state->L) return false;
        run_ = {core->state.get(), core->ref, core->state->handleEpoch.load(std::memory_order_relaxed)};
        return true;
    }
    mutable RunTarget run_;
    friend class State;
};

}  // namespace lua

#include "platform/lua/Stack.h"
