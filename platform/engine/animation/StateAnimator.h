#pragma once
// Runs an AnimGraph on its own object: the current state's clip plays (ClipPlayback) at the
// animator's speed times the state's, the state's behaviours get their hooks, and at most one
// transition fires per step: the any-state transitions first (never into the current state), then
// those of the current state, each in stored order. A trigger is used up by the transition it
// fires. Enter hooks run once per entry, the default state's at Start; exit hooks when a state
// is left. A parameter name the graph lacks, or one of another kind, logs a warning and changes
// nothing (getters then give 0 or false).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimGraph.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/ClipPlayback.h"
#include "platform/engine/core/Behaviour.h"

namespace engine {

class StateAnimator : public Behaviour, public Animated {
public:
    std::shared_ptr<AnimGraph> graph;
    float speed = 1;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Enters the state of that name from its beginning (exit hooks of the current one first);
    // std::invalid_argument when the graph has none.
    void PlayState(const std::string& name);
    // "" before the first state is entered.
    std::string GetStateName() const;
    // Seconds in the current state over its clip's length (passes counted); without a clip, or
    // with a clip of length 0, the seconds themselves.
    float GetNormalizedTime() const;

    void StepAnimation(float seconds) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct Value {
        float number = 0;  // floats, and ints as whole numbers
        bool flag = false;  // bools and triggers
    };

    // The parameter's index when it exists and is of one of the kinds, else a warning and -1.
    int Parameter(const std::string& name, std::initializer_list<ParameterKind> kinds, const char* use) const;
    void ResetValues();
    void Enter(int state);
    bool Holds(const GraphCondition& condition) const;
    bool TryTransition(const GraphTransition& transition);

    std::shared_ptr<AnimGraph> running_;  // the graph the values were made for
    std::vector<Value> values_;
    int current_ = -1;
    float stateSeconds_ = 0;
    ClipPlayback playback_;
};

}  // namespace engine
