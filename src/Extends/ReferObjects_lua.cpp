#include "platform/lua/Class.h"
#include "src/Extends/ReferObjects.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

void RegisterReferObjects(lua::State& state) {
    lua::Class<ReferObjects, engine::Behaviour>(state, "ReferObjects")
        .Variable("names", &ReferObjects::names)
        .Variable("monos", &ReferObjects::monos)
        .Variable("name2mono_map", &ReferObjects::name2mono_map)
        .Property("Length", &ReferObjects::Length)
        // A number picks the index form (truncated), a string or nil the name form.
        .Method("Get", [](const ReferObjects& refer, int index) { return refer.Get(index); })
        .Method("Get", [](ReferObjects& refer, const char* name) { return refer.Get(name); })
        .Method("findObject", [](ReferObjects& refer, const char* name) { return refer.findObject(name); })
        .Method("Set", &ReferObjects::Set);
}

}  // namespace bind
