/*
 * Creates the clip's LuaBehaviour playable in the given graph, with lua as its template.
 */
#include "src/Extends/LuaClip.h"

namespace LuaTimeline {

engine::ClipPlayable& LuaClip::CreatePlayable(engine::ClipGraph& graph) {
    return engine::ScriptPlayable<LuaBehaviour>::Create(graph, lua, 0);
}

}  // namespace LuaTimeline
