#pragma once
// A state animator's controller, a data asset ("AnimGraph"): parameters with defaults, states
// (a clip, a speed, state behaviours), a default state and transitions.
//
// A transition leaves `from` (a state name, or "*" for any state) for `to` when every condition
// holds and, with `hasExitTime`, the state's normalised time has reached `exitTime`. Conditions:
// "if" (a bool is true, a trigger is set), "ifNot" (a bool is false), "greater" and "less"
// (a float or int against `threshold`), "equals" and "notEqual" (an int against `threshold`).
// A condition of another kind, or on a parameter the graph lacks, never holds.
//
// A state's behaviours are data assets of types derived from StateBehaviour, written inline
// ({"type": "RandomAnimBehaviour", "fields": {...}}) or as asset references. They are shared by
// every animator that uses the graph, so they keep no state of one animator.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimClip.h"
#include "platform/engine/assets/DataAsset.h"

namespace engine {

class StateAnimator;

class StateBehaviour : public DataAsset {
public:
    virtual void OnStateEnter(StateAnimator& /*animator*/) {}
    virtual void OnStateUpdate(StateAnimator& /*animator*/) {}
    virtual void OnStateExit(StateAnimator& /*animator*/) {}
};

enum class ParameterKind { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// "float", "int", "bool", "trigger".
std::string_view ParameterKindName(ParameterKind kind);

struct GraphParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultValue = 0;  // an int's is truncated; a bool's or trigger's is set when not 0
};

struct GraphCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct GraphState {
    std::string name;
    std::shared_ptr<AnimClip> clip;
    float speed = 1;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

struct GraphTransition {
    std::string from;
    std::string to;
    std::vector<GraphCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

class AnimGraph : public DataAsset {
public:
    static constexpr const char* kAnyState = "*";

    std::vector<GraphParameter> parameters;
    std::vector<GraphState> states;
    std::string defaultState;  // empty: the first state
    std::vector<GraphTransition> transitions;

    // The index of a state or parameter by name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

template <>
inline constexpr bool kStoredRecord<GraphParameter> = true;
template <>
inline constexpr bool kStoredRecord<GraphCondition> = true;
template <>
inline constexpr bool kStoredRecord<GraphState> = true;
template <>
inline constexpr bool kStoredRecord<GraphTransition> = true;

// A state behaviour: inline as a data asset's JSON, or an asset reference; null for none.
template <>
struct FieldCodec<std::shared_ptr<StateBehaviour>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::AssetReference;
    static std::string TypeName() { return "std::shared_ptr<StateBehaviour>"; }
    static std::string Expected() {
        return "a state behaviour {\"type\": name, \"fields\": {...}} or an asset reference to one, or null";
    }
    static std::shared_ptr<StateBehaviour> Read(const detail::Json& value, const ReferenceResolver& resolver);
    static detail::Json Write(const std::shared_ptr<StateBehaviour>& value);
    static std::shared_ptr<StateBehaviour> Remap(const std::shared_ptr<StateBehaviour>& value, const ObjectRemap&) {
        return value;
    }
};

// Registers the graph and its records ("AnimGraph", "GraphParameter", "GraphCondition",
// "GraphState", "GraphTransition").
void RegisterAnimGraph();

}  // namespace engine
