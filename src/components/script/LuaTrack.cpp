/*
 * Registers LuaTrack with its colour, clip type name and binding type name.
 */
#include "src/components/script/LuaTrack.h"

namespace components {

void LuaTrack::Register() {
    engine::TrackTypes::Register<LuaTrack>(
        "LuaTrack", {engine::Color{1.0f, 0.8482758f, 0.0f, 1.0f}, "LuaClip", "LuaTimeline.LuaWrapper"});
}

}  // namespace components
