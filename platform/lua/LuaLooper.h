#pragma once
// The per-frame driver of one Lua state: passes the frame (frame time and unscaled frame
// time), every fixed step and the late frame to the scripts' frame events
// (FrameEvents.Update / LateUpdate / FixedUpdate, see State::DispatchUpdate), and frees the
// references released since the last frame, once per frame after the late frame. A closed or
// not yet started state is skipped. A failing handler is reported on the console by the
// frame event and the other handlers still run; a failure of the dispatch itself is reported
// here and the next frame dispatches again.
#include <memory>

#include "platform/engine/core/Behaviour.h"
#include "platform/lua/State.h"
#include "platform/lua/StateRef.h"

namespace lua {

class LuaLooper : public engine::Behaviour {
public:
    // engine::ComponentRegistry: "LuaLooper".
    static void Register();

    // The driver keeps a weak handle: it never keeps the state open or alive.
    void SetState(const State& state) { state_ = state.Ref(); }
    void SetState(const std::shared_ptr<State>& state) { state_ = state ? state->Ref() : StateRef(); }
    const StateRef& GetState() const { return state_; }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    template <class F>
    void Guarded(const char* event, F&& dispatch);

    StateRef state_;
};

}  // namespace lua
