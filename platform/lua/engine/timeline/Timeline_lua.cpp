#include <memory>

#include "platform/engine/timeline/TimelineAsset.h"
#include "platform/engine/timeline/TimelineDirector.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::TimelineDirector;
using engine::TrackAsset;
using Track = std::shared_ptr<TrackAsset>;

const TrackAsset& Require(const Track& track, const char* where) {
    if (!track) throw std::invalid_argument(std::string("TimelineDirector.") + where + ": the track is nil");
    return *track;
}
}  // namespace

void RegisterTimeline(State& state) {
    lua::Enum<TimelineDirector::EndMode>(state, "TimelineEndMode")
        .Value("Hold", TimelineDirector::EndMode::Hold)
        .Value("Loop", TimelineDirector::EndMode::Loop)
        .Value("None", TimelineDirector::EndMode::None);
    lua::Enum<TimelineDirector::PlayState>(state, "TimelinePlayState")
        .Value("Stopped", TimelineDirector::PlayState::Stopped)
        .Value("Playing", TimelineDirector::PlayState::Playing)
        .Value("Paused", TimelineDirector::PlayState::Paused);
    lua::Class<engine::ClipFrame>(state, "ClipFrame")
        .Property("deltaTime", &engine::ClipFrame::deltaTime)
        .Property("weight", &engine::ClipFrame::weight)
        .Property("effectiveSpeed", &engine::ClipFrame::effectiveSpeed);
    lua::Class<TrackAsset>(state, "TrackAsset")
        .Variable("name", &TrackAsset::name)
        .Variable("muted", &TrackAsset::muted)
        .Property("type", [](const TrackAsset& t) { return std::string(t.TypeName()); })
        .Property("color", [](const TrackAsset& t) { return t.Declaration().color; })
        .Property("clipType", [](const TrackAsset& t) { return t.Declaration().clipType; })
        .Property("bindingType", [](const TrackAsset& t) { return t.Declaration().bindingType; })
        .Property("clipCount", [](const TrackAsset& t) { return static_cast<int>(t.clips.size()); });
    lua::Class<engine::TimelineAsset, engine::DataAsset>(state, "TimelineAsset")
        .Property("tracks", &engine::TimelineAsset::tracks)
        .Property("trackCount", [](const engine::TimelineAsset& a) { return static_cast<int>(a.tracks.size()); })
        .Property("duration", &engine::TimelineAsset::duration);
    lua::Class<TimelineDirector, engine::Behaviour>(state, "TimelineDirector")
        .Property("timeline", &TimelineDirector::GetTimeline, &TimelineDirector::SetTimeline)
        .Variable("playOnStart", &TimelineDirector::playOnStart)
        .Property("endMode", &TimelineDirector::GetEndMode, &TimelineDirector::SetEndMode)
        .Property("time", &TimelineDirector::GetTime, &TimelineDirector::SetTime)
        .Property("duration", &TimelineDirector::GetDuration)
        .Property("state", &TimelineDirector::GetState)
        .Method("Play", &TimelineDirector::Play)
        .Method("Pause", &TimelineDirector::Pause)
        .Method("Resume", &TimelineDirector::Resume)
        .Method("Stop", &TimelineDirector::Stop)
        .Method("Evaluate", &TimelineDirector::Evaluate)
        .Method("RebuildGraph", &TimelineDirector::RebuildGraph)
        .Method("SetBinding", [](TimelineDirector& d, const Track& track, engine::Object* object) {
            d.SetBinding(Require(track, "SetBinding"), object);
        })
        .Method("GetBinding", [](const TimelineDirector& d, const Track& track) {
            return d.GetBinding(Require(track, "GetBinding"));
        })
        .Method("SetExposedReference", &TimelineDirector::SetExposedReference)
        .Method("GetExposedReference", &TimelineDirector::GetExposedReference)
        .Method("ClearExposedReference", &TimelineDirector::ClearExposedReference);
}

}  // namespace lua::bindings
