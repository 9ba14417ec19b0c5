/*
 * Turns the text of a stored graph into enums and behaviours and back, and registers the graph's
 * records with their fields. Parameter kinds and condition modes are stored as words, which the
 * property setters pass to Parse. State behaviours go through a codec of their own, since the
 * objects behind the base pointer can have different types. State and parameter lookups are linear
 * scans by name.
 */
#include "platform/engine/animation/AnimGraph.h"

#include <stdexcept>

#include "platform/engine/assets/DataAssetRegistry.h"

namespace engine {

namespace {

// Indexed by ConditionMode, so the words have to stay in the enum's order: "less" at index 3 is
// ConditionMode::Less.
constexpr const char* kModeNames[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};
// In the order of ParameterKind; ParameterKindName and Parse both rely on it.
constexpr const char* kKindNames[] = {"float", "int", "bool", "trigger"};

// The position of the matching word becomes the enum value, so "bool" at index 2 gives
// ParameterKind::Bool. The match is exact, including case, and an unknown word throws with the
// accepted ones listed.
template <class E, std::size_t N>
E Parse(const std::string& text, const char* const (&names)[N], const char* what) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) return static_cast<E>(i);
    }
    std::string known;
    for (std::size_t i = 0; i < N; ++i) known += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    throw std::invalid_argument("unknown " + std::string(what) + " \"" + text + "\" (one of " + known + ")");
}

template <class R>
int IndexByName(const std::vector<R>& items, std::string_view name) {
    // With duplicate names the first one wins; the others cannot be reached by name.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string_view ParameterKindName(ParameterKind kind) { return kKindNames[static_cast<int>(kind)]; }

int AnimGraph::FindState(std::string_view name) const { return IndexByName(states, name); }
int AnimGraph::FindParameter(std::string_view name) const { return IndexByName(parameters, name); }

std::shared_ptr<StateBehaviour> FieldCodec<std::shared_ptr<StateBehaviour>>::Read(const detail::Json& value,
                                                                                 const ReferenceResolver& resolver) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) detail::ThrowFieldMismatch(Expected(), value);
    std::shared_ptr<Object> asset;
    // A "type" key marks the inline form, which the data asset registry builds; an object without
    // it is taken as an asset reference.
    if (value.contains("type")) {
        asset = DataAssetRegistry::Load(value, value["type"].is_string() ? value["type"].get<std::string>() : "", resolver);
    } else {
        asset = resolver.ResolveAsset(value, std::string(AssetTypeName(AssetType::DataAsset)));
    }
    // A data asset of another kind, such as a clip, makes the cast give null, and that throws
    // rather than storing an empty behaviour.
    auto behaviour = std::dynamic_pointer_cast<StateBehaviour>(asset);
    if (!behaviour) throw std::invalid_argument(value.dump() + " is no state behaviour");
    return behaviour;
}

detail::Json FieldCodec<std::shared_ptr<StateBehaviour>>::Write(const std::shared_ptr<StateBehaviour>& value) {
    if (!value) return nullptr;
    // Writes the inline form. The fields come from the registry entry found for the object; with
    // no entry, the type name is written with an empty field object.
    detail::Json out = {{"type", std::string(value->DataTypeName())}, {"fields", detail::Json::object()}};
    if (const DataAssetRegistry::Entry* entry = DataAssetRegistry::FindFor(*value)) {
        for (const auto& field : entry->fields) out["fields"][field.name()] = field.Get(*value);
    }
    return out;
}

void RegisterAnimGraph() {
    StoredRecord<GraphParameter>::Register("GraphParameter")
        .Field("name", &GraphParameter::name)
        .Property("kind", [](const GraphParameter& p) { return std::string(ParameterKindName(p.kind)); },
                  [](GraphParameter& p, const std::string& kind) {
                      p.kind = Parse<ParameterKind>(kind, kKindNames, "parameter kind");
                  })
        .Field("defaultValue", &GraphParameter::defaultValue);
    StoredRecord<GraphCondition>::Register("GraphCondition")
        .Field("parameter", &GraphCondition::parameter)
        .Property("mode", [](const GraphCondition& c) { return std::string(kModeNames[static_cast<int>(c.mode)]); },
                  [](GraphCondition& c, const std::string& mode) {
                      c.mode = Parse<ConditionMode>(mode, kModeNames, "condition mode");
                  })
        .Field("threshold", &GraphCondition::threshold);
    StoredRecord<GraphState>::Register("GraphState")
        .Field("name", &GraphState::name)
        .Field("clip", &GraphState::clip)
        .Field("speed", &GraphState::speed)
        .Field("behaviours", &GraphState::behaviours);
    StoredRecord<GraphTransition>::Register("GraphTransition")
        .Field("from", &GraphTransition::from)
        .Field("to", &GraphTransition::to)
        .Field("conditions", &GraphTransition::conditions)
        .Field("hasExitTime", &GraphTransition::hasExitTime)
        .Field("exitTime", &GraphTransition::exitTime);
    DataAssetRegistry::Register<AnimGraph>("AnimGraph")
        .Field("parameters", &AnimGraph::parameters)
        .Field("states", &AnimGraph::states)
        .Field("defaultState", &AnimGraph::defaultState)
        .Field("transitions", &AnimGraph::transitions);
}

}  // namespace engine
