#include "platform/engine/timeline/TimelineDirector.h"
#include "platform/lua/Class.h"
#include "platform/lua/Error.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/script/TimelineDirectorLuaExtensions.h"

namespace bind {

void RegisterTimelineDirectorLuaExtensions(lua::State& state) {
    using components::TimelineDirectorLuaExtensions;
    using engine::Object;
    using engine::TimelineDirector;
    using Dictionary = std::shared_ptr<Extends::DictionaryExt::EngineObjectDictionary>;
    lua::Class<TimelineDirector>(state)
        .Method("setRefValue", &TimelineDirectorLuaExtensions::setRefValue)
        // Two forms, by count: any other count or type is the invalid-arguments error of bindObject.
        .Method("bindObject",
                [](TimelineDirector& director, const Dictionary& bindings) {
                    // nil is no dictionary: the same error as any other argument that fits no form.
                    if (!bindings) throw lua::Error("invalid arguments to method: TimelineDirector.bindObject");
                    TimelineDirectorLuaExtensions::bindObject(director, *bindings);
                })
        .Method("bindObject", lua::Select<void(TimelineDirector&, const std::string&, Object*)>(
                                  &TimelineDirectorLuaExtensions::bindObject));
}

}  // namespace bind
