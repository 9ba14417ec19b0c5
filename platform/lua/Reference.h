#pragma once
// A shared handle on one Lua value kept in the registry. Copies share the reference; the
// last copy to go frees it (at the state's next Collect). Dispose frees it at once for
// every copy and is idempotent. A handle outlives its state safely: it then reads as
// not open, and pushes and calls fail with lua::Error instead of touching freed memory.
#include "platform/lua/Traits.h"
#include "platform/lua/StackGuard.h"
#include "platform/lua/detail/RefCore.h"

#include <memory>

namespace lua {

class Reference {
public:
    Reference() = default;

    // Neither nil nor released.
    bool IsSet() const { return core_ && !core_->released; }
    // The state the value lives in is still open.
    bool IsStateOpen() const { return core_ && core_->state->IsOpen(); }
    // Set and open: the value can be reached.
    bool IsAlive() const { return IsSet() && IsStateOpen(); }
    explicit operator bool() const { return IsSet(); }

    // Registry reference number; LUA_NOREF when unset.
    int RefNumber() const { return IsSet() ? core_->ref : LUA_NOREF; }
    // The state, or null when unset or closed.
    lua_State* LuaState() const { return IsStateOpen() ? core_->state->L : nullptr; }

    // Frees the reference now (or at the next Collect when called off the state's thread
    // or from a finalizer). Every copy then reads as unset.
    void Dispose();
    // Marks every copy unset now and frees the reference at the state's next Collect.
    void Release();

    // Pushes the value, or nil when unset. Throws lua::Error when the state is closed
    // or L belongs to another state.
    void PushTo(lua_State* L) const;
    // The Lua type of the value (LUA_TNIL when unset or closed).
    int Type() const;

    // Same Lua value (raw equality); two unset handles are equal.
    bool SameValue(const Reference& other) const;

    // A new handle on the value at idx; nil gives an unset handle.
    static Reference FromStack(lua_State* L, int idx);

protected:
    explicit Reference(std::shared_ptr<detail::RefCore> core) : core_(std::move(core)) {}
    static std::shared_ptr<detail::RefCore> MakeCore(lua_State* L, int idx);
    // The open state of a set handle; throws lua::Error naming what is missing.
    lua_State* RequireState(const char* what) const {
        if (core_ && !core_->released && core_->state->L) [[likely]]
            return core_->state->L;
        ThrowUnusable(what);
    }
    [[noreturn]] void ThrowUnusable(const char* what) const;

    std::shared_ptr<detail::RefCore> core_;

    friend class State;
};

}  // namespace lua
