#pragma once
// A timeline clip that runs Lua: its playable is a script playable of LuaBehaviour made from the
// template `lua` (whose `clipIndex` the timeline asset stores), with no inputs.
#include "platform/engine/timeline/ClipAsset.h"
#include "src/Extends/LuaBehaviour.h"

namespace LuaTimeline {

class LuaClip : public engine::ClipAsset {
public:
    LuaBehaviour lua;

    engine::ClipPlayable& CreatePlayable(engine::ClipGraph& graph) override;
};

}  // namespace LuaTimeline
