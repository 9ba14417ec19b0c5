/*
 * Works out a timeline's length, outputs and track positions from the track list at the time of
 * the call.
 */
#include "platform/engine/timeline/TimelineAsset.h"

#include <algorithm>

namespace engine {

double TimelineAsset::duration() const {
    double end = 0;
    for (const auto& track : tracks) {
        if (!track) continue;
        for (const TimelineClip& clip : track->clips) end = std::max(end, clip.end());
    }
    return end;
}

std::vector<OutputBinding> TimelineAsset::outputs() const {
    std::vector<OutputBinding> outputs;
    for (const auto& track : tracks) {
        // An empty slot adds no output: with tracks {null, A}, A is output 0 here but IndexOf
        // gives 1.
        if (track) outputs.push_back({track->name, track});
    }
    return outputs;
}

int TimelineAsset::IndexOf(const TrackAsset& track) const {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].get() == &track) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
