#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/script/LuaTrack.h"

namespace bind {

void RegisterLuaTrack(lua::State& state) {
    // Its declarations are read through the track members (color, clipType, bindingType).
    lua::Class<components::LuaTrack, engine::TrackAsset>(state, "LuaTrack");
}

}  // namespace bind
