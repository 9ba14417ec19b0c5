#pragma once
// The clip graph a director builds from its timeline: one playable per clip, each fed the frame
// record of its output (the track's stream, its source and what is bound to it). A script
// playable runs a behaviour made from a clip's template behaviour: a fresh instance holding a
// copy of the template's stored values (a record's registered fields, else the whole value), so
// whatever the instance caches at run time starts empty in every graph.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/StoredRecord.h"

namespace engine {

class TrackAsset;

// Where a clip's playable sends its frames: the track's stream name, the track, and the object
// bound to the track (none while unbound).
struct ClipOutput {
    std::string streamName;
    std::shared_ptr<TrackAsset> source;
    Ref<Object> userData;
};

// One evaluation of one playable, as its callbacks receive it (scripts read it, never change it).
struct ClipFrame {
    float deltaTime = 0;
    float weight = 0;
    float effectiveSpeed = 1;
    std::shared_ptr<const ClipOutput> output;
};

// What a clip runs: the callbacks of a playable, each with the frame that caused it.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    // The clip starts playing.
    virtual void OnBehaviourPlay(const ClipFrame&) {}
    // The clip stops playing: it left its range, or the director paused or stopped.
    virtual void OnBehaviourPause(const ClipFrame&) {}
    // Each evaluated frame while the clip is in its range.
    virtual void ProcessFrame(const ClipFrame&) {}

protected:
    ClipBehaviour() = default;
    ClipBehaviour(const ClipBehaviour&) = default;
    ClipBehaviour& operator=(const ClipBehaviour&) = default;
};

class ClipPlayable {
public:
    explicit ClipPlayable(int inputCount) : inputCount_(inputCount) {}
    virtual ~ClipPlayable() = default;
    ClipPlayable(const ClipPlayable&) = delete;
    ClipPlayable& operator=(const ClipPlayable&) = delete;

    int InputCount() const { return inputCount_; }
    virtual ClipBehaviour& Behaviour() = 0;

private:
    int inputCount_;
};

class ClipGraph;

template <class T>
class ScriptPlayable final : public ClipPlayable {
public:
    static_assert(std::is_base_of_v<ClipBehaviour, T> && std::is_default_constructible_v<T>,
                  "a script playable runs a default-constructible clip behaviour");

    // A new playable of the graph, running a copy of the template.
    static ScriptPlayable& Create(ClipGraph& graph, const T& templateBehaviour, int inputCount = 0);

    ScriptPlayable(const T& templateBehaviour, int inputCount) : ClipPlayable(inputCount) {
        if constexpr (kStoredRecord<T>) {
            static const ObjectRemap kNoRemap;
            for (const StoredField<T>& field : StoredRecord<T>::Fields()) field.Copy(templateBehaviour, behaviour_, kNoRemap);
        } else {
            behaviour_ = templateBehaviour;
        }
    }
    T& GetBehaviour() { return behaviour_; }
    ClipBehaviour& Behaviour() override { return behaviour_; }

private:
    T behaviour_{};
};

// Owns the playables of one build; they go with it.
class ClipGraph {
public:
    ClipGraph() = default;
    ClipGraph(const ClipGraph&) = delete;
    ClipGraph& operator=(const ClipGraph&) = delete;

    template <class P, class... A>
    P& Add(A&&... args) {
        auto playable = std::make_unique<P>(std::forward<A>(args)...);
        P& added = *playable;
        playables_.push_back(std::move(playable));
        return added;
    }
    std::size_t PlayableCount() const { return playables_.size(); }

private:
    std::vector<std::unique_ptr<ClipPlayable>> playables_;
};

template <class T>
ScriptPlayable<T>& ScriptPlayable<T>::Create(ClipGraph& graph, const T& templateBehaviour, int inputCount) {
    return graph.Add<ScriptPlayable<T>>(templateBehaviour, inputCount);
}

}  // namespace engine
