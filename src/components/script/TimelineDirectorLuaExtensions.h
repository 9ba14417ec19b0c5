#pragma once
// Members scripts call with method syntax on a timeline director: a named exposed reference,
// and bindings of every track output with a given stream name (exact, case-sensitive). Keeps no
// state.
#include <string>

#include "platform/engine/core/Object.h"
#include "src/Extends/DictionaryExt.h"

namespace engine {
class TimelineDirector;
}

namespace components {

class TimelineDirectorLuaExtensions {
public:
    // A null value clears the reference.
    static void setRefValue(engine::TimelineDirector& director, const std::string& name, engine::Object* value);
    // Each output whose stream name is a key is bound to that key's value; other outputs stay as
    // they are and keys naming no output are ignored. std::logic_error without a timeline asset.
    static void bindObject(engine::TimelineDirector& director, const Extends::DictionaryExt::EngineObjectDictionary& bindings);
    // Every output of that stream name is bound to the value; null clears them.
    static void bindObject(engine::TimelineDirector& director, const std::string& trackName, engine::Object* value);

private:
    TimelineDirectorLuaExtensions() = delete;
};

}  // namespace components
