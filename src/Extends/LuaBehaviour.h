#pragma once
// What a Lua clip plays: on each clip callback it calls the function of that name in the table of
// the LuaWrapper bound to the clip's track, as (table, clipIndex, frame). The table and its
// functions are read once, at the first play that finds a live wrapper; until then pause and frame
// callbacks call nothing. A graph's instances start from the clip's template with only the stored
// `clipIndex` copied, so every build reads the table again. Handles are never released here.
#include "platform/engine/core/StoredRecord.h"
#include "platform/engine/timeline/ClipGraph.h"
#include "platform/lua/Function.h"
#include "platform/lua/Table.h"

namespace LuaTimeline {

class LuaBehaviour : public engine::ClipBehaviour {
public:
    int clipIndex = 0;
    lua::Table cachedTrackBinding;
    lua::Function cachedProcessFrame;
    lua::Function cachedOnBehaviourPause;
    lua::Function cachedOnBehaviourPlay;
    bool isInitialized = false;

    void OnBehaviourPlay(const engine::ClipFrame& info) override;
    void OnBehaviourPause(const engine::ClipFrame& info) override;
    void ProcessFrame(const engine::ClipFrame& info) override;

private:
    // Takes the bound wrapper's table and its three functions; a non-function value under one of
    // the keys is the binding layer's argument error, with the instance initialised and silent.
    void Initialize(const engine::ClipFrame& info);
    void Call(const lua::Function& function, const engine::ClipFrame& info) const;
};

}  // namespace LuaTimeline

template <>
inline constexpr bool engine::kStoredRecord<LuaTimeline::LuaBehaviour> = true;
