/*
 * Passes clip callbacks on to functions of a Lua table. OnBehaviourPlay runs Initialize first,
 * which reaches the table through the userData of the track's output and caches it with its
 * functions. The callbacks then go through Call, which skips a function that is missing or no
 * longer alive.
 */
#include "src/Extends/LuaBehaviour.h"

#include "platform/lua/Stack.h"
#include "src/Extends/LuaWrapper.h"

namespace LuaTimeline {

void LuaBehaviour::OnBehaviourPlay(const engine::ClipFrame& info) {
    Initialize(info);
    Call(cachedOnBehaviourPlay, info);
}

void LuaBehaviour::OnBehaviourPause(const engine::ClipFrame& info) { Call(cachedOnBehaviourPause, info); }

void LuaBehaviour::ProcessFrame(const engine::ClipFrame& info) { Call(cachedProcessFrame, info); }

void LuaBehaviour::Initialize(const engine::ClipFrame& info) {
    if (isInitialized) return;
    // A Ref reads as nothing once the wrapper is destroyed.
    const LuaWrapper* wrapper = info.output ? info.output->userData.As<LuaWrapper>() : nullptr;
    if (!wrapper) return;
    cachedTrackBinding = wrapper->luaTable;
    // Set before the table is checked and read, so a dead table or a failed read is not tried
    // again at the next play, whereas a missing wrapper is.
    isInitialized = true;
    if (!cachedTrackBinding.IsAlive()) return;
    cachedProcessFrame = cachedTrackBinding.Get<lua::Function>("ProcessFrame");
    cachedOnBehaviourPause = cachedTrackBinding.Get<lua::Function>("OnBehaviourPause");
    cachedOnBehaviourPlay = cachedTrackBinding.Get<lua::Function>("OnBehaviourPlay");
}

void LuaBehaviour::Call(const lua::Function& function, const engine::ClipFrame& info) const {
    if (function.IsAlive()) function.Call(cachedTrackBinding, clipIndex, info);
}

}  // namespace LuaTimeline
