#include "platform/lua/Class.h"
#include "platform/lua/Collections.h"
#include "src/Extends/GameEvent.h"
#include "src/Extends/GameEventListener.h"
#include "src/bind/ExtendsBind.h"

namespace bind {

namespace {

template <class R, class Base>
void RegisterResponse(lua::State& state, const char* name) {
    lua::Class<R, Base>(state, name).template Constructor<>();
}

}  // namespace

void RegisterGameEvent(lua::State& state) {
    using Listener = GameEventListener;
    lua::RegisterList<engine::Ref<Listener>>(state, "List_GameEventListener");
    RegisterResponse<Listener::Response, engine::StoredEvent<>>(state, "Response");
    RegisterResponse<Listener::ResponseInt, engine::StoredEvent<std::int32_t>>(state, "ResponseInt");
    RegisterResponse<Listener::ResponseBool, engine::StoredEvent<bool>>(state, "ResponseBool");
    RegisterResponse<Listener::ResponseString, engine::StoredEvent<std::string>>(state, "ResponseString");
    RegisterResponse<Listener::ResponseFloat, engine::StoredEvent<float>>(state, "ResponseFloat");
    RegisterResponse<Listener::ResponseObject, engine::StoredEvent<engine::Ref<engine::Object>>>(state, "ResponseObject");

    lua::Class<Listener, engine::Behaviour>(state, "GameEventListener")
        .Variable("Event", &Listener::Event)
        .Variable("responseString", &Listener::responseString)
        .Variable("responseInt", &Listener::responseInt)
        .Variable("responseBool", &Listener::responseBool)
        .Variable("responseFloat", &Listener::responseFloat)
        .Variable("responseObject", &Listener::responseObject)
        .Variable("response", &Listener::response)
        // A script's value picks the form: string, boolean, number (always the float form), engine
        // object or nil, in this order; no script call reaches the int form.
        .Method("OnEventRaised", [](Listener& listener) { listener.OnEventRaised(); })
        .Method("OnEventRaised", [](Listener& listener, const std::string& value) { listener.OnEventRaised(value); })
        .Method("OnEventRaised", [](Listener& listener, bool value) { listener.OnEventRaised(value); })
        .Method("OnEventRaised", [](Listener& listener, float value) { listener.OnEventRaised(value); })
        .Method("OnEventRaised", [](Listener& listener, engine::Object* value) { listener.OnEventRaised(value); });

    lua::Class<GameEvent, engine::DataAsset>(state, "GameEvent")
        .Constructor<>()
        .Variable("eventListeners", &GameEvent::eventListeners)
        .Method("RegisterListener", &GameEvent::RegisterListener)
        .Method("UnRegisterListener", &GameEvent::UnRegisterListener)
        .Method("Raise", &GameEvent::Raise)
        .Method("RaiseInt", &GameEvent::RaiseInt)
        .Method("RaiseBool", &GameEvent::RaiseBool)
        .Method("RaiseString", &GameEvent::RaiseString)
        .Method("RaiseFloat", &GameEvent::RaiseFloat)
        .Method("RaiseObject", &GameEvent::RaiseObject);
}

}  // namespace bind
