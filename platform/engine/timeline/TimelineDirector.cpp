/*
 * Turns passing game time into clip callbacks. The world's hook steps the runner, which advances
 * its active directors; Advance moves the time and applies the end mode, then Pass compares the
 * time with the clips' ranges and reaches the behaviours through Call. A clip's playing flag
 * records whether it is owed a pause, and only Call changes it once the graph is built. Callbacks
 * may re-enter the director, so the loops over clips hold their own pointer to the graph.
 */
#include "platform/engine/timeline/TimelineDirector.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/tween/CheckedEnum.h"

namespace engine {

World::HookId TimelineDirector::Install(World& world) {
    TimelineRunner& runner = TimelineRunner::Of(world);
    if (runner.installed_) return runner.hook_;
    runner.installed_ = true;
    // The hook keeps references to the runner and the world, so both must outlive it.
    runner.hook_ = world.AddPhaseHook(FramePhase::Update, "timelines",
                                      [&runner, &world] { runner.Step(world.GetClock().deltaTime()); });
    return runner.hook_;
}

void TimelineRunner::Step(float deltaTime) {
    std::erase_if(directors_, [](const Ref<TimelineDirector>& director) { return !director; });
    // A copy: a callback may add directors or destroy this one's object.
    const std::vector<Ref<TimelineDirector>> directors = directors_;
    for (const Ref<TimelineDirector>& director : directors) {
        // Checked again here because an earlier director's callbacks may have destroyed or
        // disabled this one. A director added during the step waits for the next.
        if (director && director->IsActiveAndEnabled()) director->Advance(deltaTime);
    }
}

void TimelineDirector::Awake() { TimelineRunner::Of(GetWorld()).Add(*this); }

// A director that was played or paused before its Start keeps that state.
void TimelineDirector::Start() {
    if (playOnStart && state_ == PlayState::Stopped) Play();
}

// Nothing is called back while the director goes: its scene may be half torn down.
void TimelineDirector::OnDestroy() { graph_.reset(); }

// Stops while the old timeline is still set, which also returns the time to 0. Bindings stay, and
// being stored by position they now apply to the new timeline's tracks.
void TimelineDirector::SetTimeline(std::shared_ptr<TimelineAsset> timeline) {
    if (timeline == timeline_) return;
    Stop();
    timeline_ = std::move(timeline);
}

void TimelineDirector::SetEndMode(EndMode mode) { endMode_ = CheckedEnum(mode, EndMode::None, "end mode"); }

// Moves the time only; clips enter or leave at the next Pass. NaN is refused because it compares
// false with every range and with the duration, so playback would never reach its end.
void TimelineDirector::SetTime(double time) {
    if (!std::isfinite(time)) throw std::invalid_argument("TimelineDirector.time must be a finite number");
    time_ = time;
}

// From Stopped this calls no behaviour: the first play callbacks come with the next Pass. From
// Paused, Resume makes them at once.
void TimelineDirector::Play() {
    if (!timeline_ || state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) return Resume();
    if (!graph_) BuildGraph();
    state_ = PlayState::Playing;
}

void TimelineDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    // If a callback stops the director, EndGraph pauses the remaining clips and clears their
    // flags, so this loop does not pause them twice.
    if (const std::shared_ptr<Graph> graph = graph_) {
        for (ActiveClip& clip : graph->clips) {
            if (clip.playing) Call(clip, Callback::Pause, 0);
        }
    }
}

void TimelineDirector::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    const std::shared_ptr<Graph> graph = graph_;
    for (std::size_t i = 0; graph && graph == graph_ && state_ == PlayState::Playing && i < graph->clips.size(); ++i) {
        ActiveClip& clip = graph->clips[i];
        // The time may have been set while paused: a clip over [0, 2) paused at 1 is not played
        // again if the time is now 3.
        if (!clip.playing && clip.clip.Covers(time_)) Call(clip, Callback::Play, 0);
    }
}

void TimelineDirector::Stop() {
    // Comes before the resets so that the pause callbacks get a weight worked out from the time at
    // which playback ended.
    EndGraph();
    state_ = PlayState::Stopped;
    time_ = 0;
}

void TimelineDirector::Evaluate() {
    if (!timeline_) return;
    if (!graph_) BuildGraph();
    Pass(0, state_ == PlayState::Playing);
}

// The new clips start as not playing, so a playing director gives those in range OnBehaviourPlay
// again at its next Pass.
void TimelineDirector::RebuildGraph() {
    EndGraph();
    if (timeline_) BuildGraph();
}

void TimelineDirector::Advance(float deltaTime) {
    if (state_ != PlayState::Playing || !graph_) return;
    time_ += deltaTime;
    const double duration = GetDuration();
    // With a duration of 4, a step from 3.9 to 4.2 gives 4 under Hold, about 0.2 under Loop, and a
    // stop under None. Held at 4, the director stays Playing, but a clip ending at 4 is out of
    // range and pauses. A clip over [0, 4) loops without a pause or a new play. The zero test
    // keeps fmod from giving NaN.
    if (time_ >= duration) {
        switch (endMode_) {
            case EndMode::Hold: time_ = duration; break;
            case EndMode::Loop: time_ = duration > 0 ? std::fmod(time_, duration) : 0; break;
            case EndMode::None: return Stop();
        }
    }
    Pass(deltaTime, true);
}

void TimelineDirector::BuildGraph() {
    auto graph = std::make_shared<Graph>();
    for (std::size_t t = 0; t < timeline_->tracks.size(); ++t) {
        const std::shared_ptr<TrackAsset>& track = timeline_->tracks[t];
        if (!track || track->muted) {
            // Keeps outputs in step with track positions, which SetBinding uses as indexes. Muting
            // is read here, so a change shows after a rebuild.
            graph->outputs.push_back(nullptr);
            continue;
        }
        auto output = std::make_shared<ClipOutput>(ClipOutput{track->name, track, BindingAt(static_cast<int>(t))});
        graph->outputs.push_back(output);
        for (std::size_t c = 0; c < track->clips.size(); ++c) {
            const TimelineClip& clip = track->clips[c];
            if (!clip.asset) continue;
            // Holds a copy of the clip, so a start or duration edited in the asset reaches the
            // ranges only after a rebuild, though GetDuration sees it at once.
            ActiveClip active{output, clip, &clip.asset->CreatePlayable(graph->graph), false,
                              "clip " + std::to_string(c) + " of track '" + track->name + "' on '" +
                                  GetSceneObject().GetName() + "'"};
            graph->clips.push_back(std::move(active));
        }
    }
    graph_ = std::move(graph);
}

void TimelineDirector::EndGraph() {
    // Empties graph_ before any callback, so a nested Stop finds nothing to end and a running Pass
    // sees that its graph is no longer current.
    const std::shared_ptr<Graph> graph = std::move(graph_);
    if (!graph) return;
    for (ActiveClip& clip : graph->clips) {
        if (clip.playing) Call(clip, Callback::Pause, 0);
    }
}

void TimelineDirector::Pass(float deltaTime, bool transitions) {
    // A callback may pause or stop the director or rebuild its graph: the pass ends there.
    const std::shared_ptr<Graph> graph = graph_;
    // An evaluation without transitions may run while stopped or paused, so it depends on the
    // graph alone.
    auto current = [&] { return graph && graph == graph_ && (!transitions || state_ == PlayState::Playing); };
    // Every leaving clip pauses before any entering one plays, whatever their order on the tracks.
    for (std::size_t i = 0; transitions && current() && i < graph->clips.size(); ++i) {
        ActiveClip& clip = graph->clips[i];
        // For clips over [0, 1) and [1, 2), a step from 0.9 to 1.1 pauses the first here, then
        // plays and processes the second below. A clip that lies wholly between two steps gets no
        // callback.
        if (clip.playing && !clip.clip.Covers(time_)) Call(clip, Callback::Pause, deltaTime);
    }
    for (std::size_t i = 0; current() && i < graph->clips.size(); ++i) {
        ActiveClip& clip = graph->clips[i];
        if (!clip.clip.Covers(time_)) continue;
        if (transitions && !clip.playing) Call(clip, Callback::Play, deltaTime);
        if (current()) Call(clip, Callback::Frame, deltaTime);
    }
}

// The flag changes before the callback runs: a Stop made inside OnBehaviourPlay then still pauses
// this clip, and one inside OnBehaviourPause does not pause it again. It also stays changed if the
// callback throws, so a failed play is not retried each frame.
void TimelineDirector::Call(ActiveClip& clip, Callback callback, float deltaTime) {
    if (callback == Callback::Play) clip.playing = true;
    if (callback == Callback::Pause) clip.playing = false;
    // The weight tells two pauses apart: 1 when the director pauses in mid-clip, 0 when the time
    // has left the range.
    const ClipFrame frame{deltaTime, clip.clip.Covers(time_) ? 1.0f : 0.0f, 1.0f, clip.output};
    ClipBehaviour& behaviour = clip.playable->Behaviour();
    const char* name = callback == Callback::Play ? "OnBehaviourPlay" : callback == Callback::Pause ? "OnBehaviourPause" : "ProcessFrame";
    try {
        switch (callback) {
            case Callback::Play: behaviour.OnBehaviourPlay(frame); break;
            case Callback::Pause: behaviour.OnBehaviourPause(frame); break;
            case Callback::Frame: behaviour.ProcessFrame(frame); break;
        }
    } catch (const std::exception& error) {
        LogFailure(std::string(name) + " of " + clip.where, error);
    } catch (...) {
        LogFailure(std::string(name) + " of " + clip.where, "unknown exception");
    }
}

void TimelineDirector::SetBinding(const TrackAsset& track, Object* object) {
    const int index = timeline_ ? timeline_->IndexOf(track) : -1;
    if (index < 0) {
        throw std::invalid_argument("TimelineDirector.SetBinding: track '" + track.name + "' is not on the director's timeline");
    }
    // Removes all entries for the track, since stored bindings may hold duplicates, of which
    // BindingAt returns the first.
    std::erase_if(bindings, [index](const TimelineBinding& binding) { return binding.track == index; });
    if (object) bindings.push_back({index, object});
    // The graph may have been built before this track was added, or hold null for a muted one. The
    // track's clips share the output, so one write reaches them all.
    if (graph_ && static_cast<std::size_t>(index) < graph_->outputs.size() && graph_->outputs[index]) {
        graph_->outputs[index]->userData = object;
    }
}

Object* TimelineDirector::GetBinding(const TrackAsset& track) const {
    return timeline_ ? BindingAt(timeline_->IndexOf(track)) : nullptr;
}

Object* TimelineDirector::BindingAt(int track) const {
    if (track < 0) return nullptr;
    for (const TimelineBinding& binding : bindings) {
        if (binding.track == track) return binding.object.Get();
    }
    return nullptr;
}

// Null removes the name instead of storing an empty entry. Neither Stop nor SetTimeline touches
// these references.
void TimelineDirector::SetExposedReference(const std::string& name, Object* value) {
    if (!value) return ClearExposedReference(name);
    exposed_[name] = value;
}

Object* TimelineDirector::GetExposedReference(const std::string& name) const {
    auto found = exposed_.find(name);
    return found == exposed_.end() ? nullptr : found->second.Get();
}

void TimelineDirector::ClearExposedReference(const std::string& name) { exposed_.erase(name); }

}  // namespace engine
