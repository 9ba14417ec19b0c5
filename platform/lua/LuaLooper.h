#pragma once
// The per-frame driver of one Lua state: passes the frame (frame time and unscaled frame
// time), every fixed step and the late frame to the scripts' frame events, and frees the
// references released since the last frame. A closed or not yet started state is skipped.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/lua/State.h"

namespace lua {

class LuaLooper : public engine::Behaviour {
public:
    void SetState(std::shared_ptr<State> state) { state_ = std::move(state); }
    const std::shared_ptr<State>& GetState() const { return state_; }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    bool Running() const { return state_ && state_->IsOpen() && state_->IsStarted(); }

    std::shared_ptr<State> state_;
};

}  // namespace lua
