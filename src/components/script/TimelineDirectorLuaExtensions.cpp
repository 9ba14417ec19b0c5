/*
 * Sets exposed references and track bindings on a timeline director for scripts. Both bindObject
 * forms go through BindOutputs, which walks the outputs of the director's timeline and asks a
 * lookup for each one's value; the forms differ only in that lookup.
 */
#include "src/components/script/TimelineDirectorLuaExtensions.h"

#include <functional>
#include <stdexcept>

#include "platform/engine/timeline/TimelineDirector.h"

namespace components {

namespace {

// The value for an output's stream name, or nothing to leave it as it is.
using Lookup = std::function<bool(const std::string& streamName, engine::Object*& value)>;

// The lookup's return value decides whether an output is touched: true with a null value still
// calls SetBinding, while false skips the output.
void BindOutputs(engine::TimelineDirector& director, const Lookup& lookup) {
    const std::shared_ptr<engine::TimelineAsset>& timeline = director.GetTimeline();
    if (!timeline) {
        throw std::logic_error("TimelineDirector.bindObject: the director on '" + director.GetSceneObject().GetName() +
                               "' has no timeline asset");
    }
    // The loop does not stop at a match: with outputs "Hero", "Cam", "Hero" and the track name
    // "Hero", the first and third are bound.
    for (const engine::OutputBinding& output : timeline->outputs()) {
        engine::Object* value = nullptr;
        if (lookup(output.streamName, value)) director.SetBinding(*output.sourceObject, value);
    }
}

}  // namespace

void TimelineDirectorLuaExtensions::setRefValue(engine::TimelineDirector& director, const std::string& name,
                                                engine::Object* value) {
    director.SetExposedReference(name, value);
}

void TimelineDirectorLuaExtensions::bindObject(engine::TimelineDirector& director,
                                               const Extends::DictionaryExt::EngineObjectDictionary& bindings) {
    // The lookup runs only while BindOutputs does, so it can hold the dictionary by reference.
    BindOutputs(director, [&bindings](const std::string& streamName, engine::Object*& value) {
        auto found = bindings.find(streamName);
        if (found == bindings.end()) return false;
        value = found->second.Get();
        return true;
    });
}

void TimelineDirectorLuaExtensions::bindObject(engine::TimelineDirector& director, const std::string& trackName,
                                               engine::Object* value) {
    BindOutputs(director, [&trackName, value](const std::string& streamName, engine::Object*& bound) {
        if (streamName != trackName) return false;
        bound = value;
        return true;
    });
}

}  // namespace components
