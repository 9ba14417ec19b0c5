/*
 * Binds the engine's stored events to Lua, one class for each argument list. A Lua function is
 * wrapped in a LuaListener before it joins the event's listeners, and that known wrapper type is
 * what lets RemoveListener find it again later.
 */
#include <cstdint>
#include <string>

#include "platform/engine/core/StoredEvent.h"
#include "platform/lua/Class.h"
#include "platform/lua/ErrorKinds.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {

// A run-time listener made from a Lua function; removal finds it by the same function value.
template <class... A>
struct LuaListener {
    Function fn;
    void operator()(A... value) const { fn.Call(value...); }
};

// The argument types A fix both the event type and its listener type, so one template serves
// events with and without a value.
template <class... A>
void RegisterStoredEvent(State& state, const std::string& luaName) {
    using Event = engine::StoredEvent<A...>;
    using Listener = LuaListener<A...>;
    lua::Class<Event>(state, luaName)
        .template Constructor<>()
        .Method("AddListener",
                [where = luaName + ".AddListener"](Event& event, Function fn) {
                    // An empty function is refused when it is added, so the script gets an error
                    // naming the method instead of a failure at some later Invoke.
                    if (!fn) throw NullArgumentError(where, "the listener");
                    event.AddListener(Listener{std::move(fn)});
                })
        .Method("RemoveListener",
                [where = luaName + ".RemoveListener"](Event& event, Function fn) {
                    if (!fn) throw NullArgumentError(where, "the listener");
                    event.RemoveListeners([&](const typename Event::Listener& listener) {
                        // target returns null unless the stored callable is exactly this Listener
                        // type, so listeners added from C++ never match. Among the Lua ones, the
                        // function values are compared.
                        const auto* made = listener.template target<Listener>();
                        return made && made->fn == fn;
                    });
                })
        .Method("RemoveAllListeners", [](Event& event) { event.RemoveAllListeners(); })
        .Method("GetPersistentEventCount", [](const Event& event) { return static_cast<double>(event.GetPersistentEventCount()); })
        .Method("Invoke", [](const Event& event, A... value) { event.Invoke(std::move(value)...); });
}

}  // namespace

void RegisterStoredEvents(State& state) {
    // The empty argument list gives an event whose Invoke takes no value.
    RegisterStoredEvent<>(state, "StoredEvent");
    RegisterStoredEvent<std::int32_t>(state, "StoredEvent_int");
    RegisterStoredEvent<bool>(state, "StoredEvent_bool");
    RegisterStoredEvent<std::string>(state, "StoredEvent_string");
    RegisterStoredEvent<float>(state, "StoredEvent_float");
    RegisterStoredEvent<engine::Ref<engine::Object>>(state, "StoredEvent_Object");
}

}  // namespace lua::bindings
