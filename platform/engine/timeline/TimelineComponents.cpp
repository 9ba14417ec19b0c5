/*
 * Ties the names used in stored data to the members and accessors of the timeline's types, so
 * renaming a string here changes what stored files must say.
 */
#include "platform/engine/timeline/TimelineComponents.h"

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/timeline/TimelineDirector.h"

namespace engine {

void RegisterTimelineComponents() {
    StoredRecord<TimelineBinding>::Register("TimelineBinding")
        .Field("track", &TimelineBinding::track)
        .Field("object", &TimelineBinding::object);
    DataAssetRegistry::Register<TimelineAsset>("TimelineAsset").Field("tracks", &TimelineAsset::tracks);
    // The timeline and end mode go through their setters, which stop playback or check the value;
    // playOnStart and bindings are plain members.
    ComponentRegistry::Register<TimelineDirector>("TimelineDirector")
        .Property("timeline", &TimelineDirector::GetTimeline, &TimelineDirector::SetTimeline)
        .Field("playOnStart", &TimelineDirector::playOnStart)
        .Property("endMode", &TimelineDirector::GetEndMode, &TimelineDirector::SetEndMode)
        .Field("bindings", &TimelineDirector::bindings);
}

}  // namespace engine
