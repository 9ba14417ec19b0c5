#pragma once
// Plays a timeline asset on its scene object. The world's timeline hook (Install) steps every
// playing director after Update with the scaled game time, then evaluates its clip graph: a clip
// is active while the time is in [start, start + duration). Entering that range gives its
// behaviour OnBehaviourPlay, every evaluated frame in it ProcessFrame, and leaving it, pausing the
// director while it is active, stopping or rebuilding the graph give OnBehaviourPause. Stop
// destroys the graph, so the next Play builds fresh playables from the clip assets. A failing
// callback is reported on the console and the frame goes on.
//
// Bindings (which object each track's output is bound to) are stored with the scene by track
// position; exposed references are named objects the director keeps for the timeline's clips.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/StoredRecord.h"
#include "platform/engine/core/World.h"
#include "platform/engine/timeline/ClipGraph.h"
#include "platform/engine/timeline/TimelineAsset.h"

namespace engine {

// One track's binding as the scene stores it: the track's place in the timeline's list.
struct TimelineBinding {
    int track = -1;
    Ref<Object> object;
};
template <>
inline constexpr bool kStoredRecord<TimelineBinding> = true;

class TimelineDirector : public Behaviour {
public:
    // What happens when the time reaches the timeline's duration: stay at the end, start over,
    // or stop.
    enum class EndMode { Hold, Loop, None };
    enum class PlayState { Stopped, Playing, Paused };

    // Stored fields.
    bool playOnStart = true;
    std::vector<TimelineBinding> bindings;

    // Installs the hook that steps the world's directors. Once per world: a second call adds
    // nothing and returns the same hook.
    static World::HookId Install(World& world);

    const std::shared_ptr<TimelineAsset>& GetTimeline() const { return timeline_; }
    // Another asset stops the director first.
    void SetTimeline(std::shared_ptr<TimelineAsset> timeline);
    EndMode GetEndMode() const { return endMode_; }
    // std::invalid_argument for a number that names no end mode.
    void SetEndMode(EndMode mode);
    double GetTime() const { return time_; }
    void SetTime(double time);
    double GetDuration() const { return timeline_ ? timeline_->duration() : 0; }
    PlayState GetState() const { return state_; }

    // Builds the graph when there is none and plays from the current time; resumes when paused.
    // Without a timeline asset nothing happens.
    void Play();
    void Pause();
    void Resume();
    void Stop();
    // One evaluation at the current time, with no time passing (builds the graph when there is
    // none); a director that is not playing only processes the frames of the clips in range.
    void Evaluate();
    // Ends the current graph and builds a new one from the assets, keeping the play state.
    void RebuildGraph();

    // std::invalid_argument when the track is not on the director's timeline. A null object
    // clears the binding. A live graph's output follows at once.
    void SetBinding(const TrackAsset& track, Object* object);
    // The object bound to the track, or null.
    Object* GetBinding(const TrackAsset& track) const;

    void SetExposedReference(const std::string& name, Object* value);
    // The object under the name, or null.
    Object* GetExposedReference(const std::string& name) const;
    void ClearExposedReference(const std::string& name);

    // One frame of `deltaTime` seconds, as the hook steps it.
    void Advance(float deltaTime);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct ActiveClip {
        std::shared_ptr<ClipOutput> output;
        TimelineClip clip;
        ClipPlayable* playable = nullptr;
        bool playing = false;
        std::string where;  // how failure reports name it
    };
    struct Graph {
        ClipGraph graph;
        std::vector<std::shared_ptr<ClipOutput>> outputs;  // by track position; null for a muted track
        std::vector<ActiveClip> clips;
    };

    void BuildGraph();
    // Ends the graph: pause for the clips playing, then the graph goes.
    void EndGraph();
    void Pass(float deltaTime, bool transitions);
    enum class Callback { Play, Pause, Frame };
    void Call(ActiveClip& clip, Callback callback, float deltaTime);
    Object* BindingAt(int track) const;

    std::shared_ptr<TimelineAsset> timeline_;
    EndMode endMode_ = EndMode::Hold;
    double time_ = 0;
    PlayState state_ = PlayState::Stopped;
    // Shared, so a pass keeps the graph it walks while a callback stops or rebuilds the director.
    std::shared_ptr<Graph> graph_;
    // Keyed by the name itself: equal names are the same property.
    std::map<std::string, Ref<Object>, std::less<>> exposed_;
};

// The directors of a world that the hook steps (World::Extension).
class TimelineRunner {
public:
    explicit TimelineRunner(World&) {}
    static TimelineRunner& Of(World& world) { return world.Extension<TimelineRunner>(); }

    void Add(TimelineDirector& director) { directors_.emplace_back(&director); }
    void Step(float deltaTime);

private:
    friend class TimelineDirector;
    std::vector<Ref<TimelineDirector>> directors_;
    World::HookId hook_ = 0;
    bool installed_ = false;
};

}  // namespace engine

