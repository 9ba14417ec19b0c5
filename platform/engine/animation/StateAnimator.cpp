/*
 * Steps a graph of animation states. ResetValues takes the graph into `running_` and builds one
 * Value per parameter in the same order, so an index from FindParameter is valid in both lists.
 * Scripts change values through the setters; a step advances the clip, runs the update hooks and
 * then tests transitions against those values. Every change of state goes through Enter, whether
 * it comes from Start, PlayState or a transition.
 */
#include "platform/engine/animation/StateAnimator.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/core/Console.h"

namespace engine {

void StateAnimator::Awake() { ResetValues(); }

// Called by Awake, and by Start if `graph` was changed in between; a graph assigned after Start is
// not picked up, since the rest of the code reads `running_`.
void StateAnimator::ResetValues() {
    running_ = graph;
    values_.clear();
    if (!running_) return;
    for (const GraphParameter& parameter : running_->parameters) {
        Value value;
        // An int default of 2.7 is stored as 2 and one of -2.7 as -2; for bools and triggers any
        // default other than 0 counts as set.
        value.number = parameter.kind == ParameterKind::Int ? std::trunc(parameter.defaultValue) : parameter.defaultValue;
        value.flag = parameter.defaultValue != 0;
        values_.push_back(value);
    }
}

int StateAnimator::Parameter(const std::string& name, std::initializer_list<ParameterKind> kinds, const char* use) const {
    const std::string where = "StateAnimator on '" + GetSceneObject().GetName() + "': ";
    const int index = running_ ? running_->FindParameter(name) : -1;
    if (index < 0) {
        Console::LogWarning(where + "no parameter '" + name + "'");
        return -1;
    }
    const ParameterKind kind = running_->parameters[static_cast<std::size_t>(index)].kind;
    for (ParameterKind wanted : kinds) {
        if (kind == wanted) return index;
    }
    Console::LogWarning(where + "parameter '" + name + "' is a " + std::string(ParameterKindName(kind)) + ", not " + use);
    return -1;
}

void StateAnimator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, {ParameterKind::Float}, "a float"); i >= 0) values_[static_cast<std::size_t>(i)].number = value;
}
float StateAnimator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, {ParameterKind::Float}, "a float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].number : 0.0f;
}
void StateAnimator::SetInt(const std::string& name, int value) {
    if (int i = Parameter(name, {ParameterKind::Int}, "an int"); i >= 0) {
        // A float holds whole numbers exactly up to 16777216 in either direction.
        values_[static_cast<std::size_t>(i)].number = static_cast<float>(value);
    }
}
int StateAnimator::GetInt(const std::string& name) const {
    const int i = Parameter(name, {ParameterKind::Int}, "an int");
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)].number) : 0;
}
void StateAnimator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, {ParameterKind::Bool}, "a bool"); i >= 0) values_[static_cast<std::size_t>(i)].flag = value;
}
bool StateAnimator::GetBool(const std::string& name) const {
    // Triggers can be read as bools here, though SetBool refuses them.
    const int i = Parameter(name, {ParameterKind::Bool, ParameterKind::Trigger}, "a bool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].flag;
}
void StateAnimator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, {ParameterKind::Trigger}, "a trigger"); i >= 0) values_[static_cast<std::size_t>(i)].flag = true;
}
void StateAnimator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, {ParameterKind::Trigger}, "a trigger"); i >= 0) values_[static_cast<std::size_t>(i)].flag = false;
}

void StateAnimator::PlayState(const std::string& name) {
    const int state = running_ ? running_->FindState(name) : -1;
    if (state < 0) {
        throw std::invalid_argument("StateAnimator on '" + GetSceneObject().GetName() + "' has no state '" + name + "'");
    }
    Enter(state);
}

std::string StateAnimator::GetStateName() const {
    return running_ && current_ >= 0 ? running_->states[static_cast<std::size_t>(current_)].name : std::string();
}

float StateAnimator::GetNormalizedTime() const {
    if (!running_ || current_ < 0) return 0;
    const auto& clip = running_->states[static_cast<std::size_t>(current_)].clip;
    // Not wrapped at 1: after 3 seconds in a state whose clip lasts 2, the result is 1.5.
    return clip && clip->length > 0 ? stateSeconds_ / clip->length : stateSeconds_;
}

// Entering the state that is already current is a full re-entry: its exit hooks run, the time goes
// back to 0 and its enter hooks run.
void StateAnimator::Enter(int state) {
    // The graph is held for the hooks: one of them may change the animator's.
    const std::shared_ptr<AnimGraph> running = running_;
    if (current_ >= 0) {
        const GraphState& leaving = running->states[static_cast<std::size_t>(current_)];
        for (const auto& behaviour : leaving.behaviours) {
            if (behaviour) behaviour->OnStateExit(*this);
        }
    }
    // Set between the two rounds of hooks, so GetStateName gives the old state in an exit hook and
    // the new one in an enter hook.
    current_ = state;
    stateSeconds_ = 0;
    const GraphState& entering = running->states[static_cast<std::size_t>(state)];
    playback_.Start(entering.clip);
    for (const auto& behaviour : entering.behaviours) {
        if (behaviour) behaviour->OnStateEnter(*this);
    }
}

// A condition whose parameter is absent, or whose mode does not suit the parameter's kind, does
// not hold. That goes for the negative modes too: IfNot fails for a trigger and NotEqual fails for
// a float.
bool StateAnimator::Holds(const GraphCondition& condition) const {
    const int index = running_->FindParameter(condition.parameter);
    if (index < 0) return false;
    const ParameterKind kind = running_->parameters[static_cast<std::size_t>(index)].kind;
    const Value& value = values_[static_cast<std::size_t>(index)];
    const bool number = kind == ParameterKind::Float || kind == ParameterKind::Int;
    switch (condition.mode) {
        case ConditionMode::If: return !number && value.flag;
        case ConditionMode::IfNot: return kind == ParameterKind::Bool && !value.flag;
        case ConditionMode::Greater: return number && value.number > condition.threshold;
        case ConditionMode::Less: return number && value.number < condition.threshold;
        // Ints compare with the threshold cut to a whole number, so Equals 2.9 matches 2. Greater
        // and Less use it uncut: 3 is greater than 2.5.
        case ConditionMode::Equals: return kind == ParameterKind::Int && value.number == std::trunc(condition.threshold);
        case ConditionMode::NotEqual: return kind == ParameterKind::Int && value.number != std::trunc(condition.threshold);
    }
    return false;
}

bool StateAnimator::TryTransition(const GraphTransition& transition) {
    const int target = running_->FindState(transition.to);
    if (target < 0) return false;
    // Exit time is measured in clip lengths: with a clip of 2 seconds, 0.75 is reached after 1.5
    // seconds. Later passes stay above it, so the transition can still fire then.
    if (transition.hasExitTime && GetNormalizedTime() < transition.exitTime) return false;
    // With an empty condition list the transition fires as soon as its exit time, if it has one,
    // allows.
    for (const GraphCondition& condition : transition.conditions) {
        if (!Holds(condition)) return false;
    }
    // Triggers are cleared only once every condition holds, so a transition that fails leaves them
    // set for others. Holds has already rejected unknown names, which makes each index valid here.
    // Clearing comes before Enter, so a trigger set again by a hook survives.
    for (const GraphCondition& condition : transition.conditions) {
        const int index = running_->FindParameter(condition.parameter);
        if (running_->parameters[static_cast<std::size_t>(index)].kind == ParameterKind::Trigger) {
            values_[static_cast<std::size_t>(index)].flag = false;
        }
    }
    Enter(target);
    return true;
}

void StateAnimator::StepAnimation(float seconds) {
    if (!HasStarted() || !running_ || current_ < 0) return;
    // Holding the graph keeps `current` and `name` valid while hooks run.
    const std::shared_ptr<AnimGraph> running = running_;
    const int state = current_;
    const GraphState& current = running->states[static_cast<std::size_t>(state)];
    const float step = seconds * speed * current.speed;
    // The state's time never runs backwards: a negative speed adds nothing here, although the
    // playback still receives the signed step.
    stateSeconds_ += step > 0 ? step : 0.0f;
    playback_.Advance(GetSceneObject(), step);
    for (const auto& behaviour : current.behaviours) {
        if (behaviour) behaviour->OnStateUpdate(*this);
    }
    // A hook that played another state has decided this step.
    if (running_ != running || current_ != state) return;
    const std::string& name = current.name;
    for (const bool anyState : {true, false}) {
        for (const GraphTransition& transition : running->transitions) {
            const bool fromAny = transition.from == AnimGraph::kAnyState;
            if (fromAny != anyState || (!fromAny && transition.from != name)) continue;
            // Without this, an any-state transition whose conditions stay true would restart its
            // own target on each step. A transition stored from a state to itself is still
            // allowed.
            if (fromAny && transition.to == name) continue;
            if (TryTransition(transition)) return;
        }
    }
}

void StateAnimator::OnEnable() { AnimationSystem::Of(GetSceneObject().GetWorld()).Add(*this, *this); }

void StateAnimator::Start() {
    // With the graph unchanged since Awake, parameters set before Start keep their values.
    if (graph != running_) ResetValues();
    // With no state entered `current_` stays -1, and StepAnimation returns at once.
    if (!running_ || running_->states.empty()) return;
    // An empty default name means the first state in the graph.
    const int state = running_->defaultState.empty() ? 0 : running_->FindState(running_->defaultState);
    if (state < 0) {
        throw std::invalid_argument("StateAnimator on '" + GetSceneObject().GetName() + "': the default state '" +
                                    running_->defaultState + "' is not in the graph");
    }
    Enter(state);
}

void StateAnimator::OnDisable() { AnimationSystem::Of(GetSceneObject().GetWorld()).Remove(*this); }

}  // namespace engine
