#pragma once
// The timeline track that carries Lua clips and binds to a Lua wrapper. It has nothing of its
// own: the director builds its clips' playables as for any track.
#include "platform/engine/timeline/TrackAsset.h"

namespace components {

class LuaTrack : public engine::TrackAsset {
public:
    // Registers the track type with its declarations; calling again is harmless.
    static void Register();
};

}  // namespace components
