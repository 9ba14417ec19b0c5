#pragma once
// A timeline: its tracks in order. A data asset (DataAssetRegistry type "TimelineAsset"), so
// scenes name it by asset reference and it loads from a JSON file among the built-in resources or
// from a pack's text entry:
//   {"type": "TimelineAsset", "fields": {"tracks": [{"type": "LuaTrack", "name": "Cut", "clips": [...]}]}}
#include <memory>
#include <vector>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/timeline/TrackAsset.h"

namespace engine {

// One track's output as the timeline lists it: the stream name and the track it comes from.
struct OutputBinding {
    std::string streamName;
    std::shared_ptr<TrackAsset> sourceObject;
};

class TimelineAsset : public DataAsset {
public:
    std::vector<std::shared_ptr<TrackAsset>> tracks;

    // Where the last clip ends, in seconds; 0 without clips.
    double duration() const;
    // One per track, in track order; tracks may share a name.
    std::vector<OutputBinding> outputs() const;
    // The track's place in `tracks`, or -1.
    int IndexOf(const TrackAsset& track) const;
};

}  // namespace engine
