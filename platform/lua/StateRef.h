#pragma once
// A handle on a lua::State that components can keep (the per-frame driver does): it
// reads as closed once the state is disposed or destroyed, and then does nothing.
#include "platform/lua/detail/StateCore.h"

#include <memory>

namespace lua {

class StateRef {
public:
    StateRef() = default;
    explicit StateRef(std::shared_ptr<detail::StateCore> core) : core_(std::move(core)) {}

    bool IsOpen() const { return core_ && core_->IsOpen(); }
    lua_State* LuaState() const { return core_ ? core_->L : nullptr; }

    // As State::DispatchUpdate / DispatchLateUpdate / DispatchFixedUpdate / Collect;
    // nothing once closed. Lua errors come back as lua::Error.
    void DispatchUpdate(float deltaTime, float unscaledDeltaTime) const;
    void DispatchLateUpdate() const;
    void DispatchFixedUpdate(float fixedDeltaTime) const;
    void Collect() const;

private:
    std::shared_ptr<detail::StateCore> core_;
};

}  // namespace lua
