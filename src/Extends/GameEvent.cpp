#include "src/Extends/GameEvent.h"

#include <algorithm>

#include "platform/lua/ErrorKinds.h"
#include "src/Extends/GameEventListener.h"

GameEvent::GameEvent() : eventListeners(std::make_shared<Listeners>()) {}

GameEvent::Listeners& GameEvent::Require(const char* where) const {
    if (!eventListeners) throw lua::NullReferenceError(where, "eventListeners");
    return *eventListeners;
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    Require("GameEvent.RegisterListener").emplace_back(listener);
}

void GameEvent::UnRegisterListener(GameEventListener* listener) {
    Listeners& listeners = Require("GameEvent.UnRegisterListener");
    auto found = std::find(listeners.begin(), listeners.end(), engine::Ref<GameEventListener>(listener));
    if (found != listeners.end()) listeners.erase(found);
}

template <class Call>
void GameEvent::Pass(const char* where, Call call) {
    const std::size_t count = Require(where).size();
    for (std::size_t i = count; i-- > 0;) {
        // The list is read again at each step: a call may change it, or replace it.
        const std::shared_ptr<Listeners> listeners = eventListeners;
        if (!listeners) throw lua::NullReferenceError(where, "eventListeners");
        if (i >= listeners->size()) throw lua::OutOfRangeError(where, static_cast<long long>(i), listeners->size());
        GameEventListener* listener = (*listeners)[i].Get();
        if (!listener) throw lua::NullReferenceError(where, "entry " + std::to_string(i) + " of eventListeners");
        call(*listener);
    }
}

void GameEvent::Raise() {
    Pass("GameEvent.Raise", [](GameEventListener& listener) { listener.OnEventRaised(); });
}

void GameEvent::RaiseInt(std::int32_t value) {
    Pass("GameEvent.RaiseInt", [value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::RaiseBool(bool value) {
    Pass("GameEvent.RaiseBool", [value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::RaiseString(const std::string& value) {
    Pass("GameEvent.RaiseString", [&value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::RaiseFloat(float value) {
    Pass("GameEvent.RaiseFloat", [value](GameEventListener& listener) { listener.OnEventRaised(value); });
}

void GameEvent::RaiseObject(engine::Object* value) {
    const engine::Ref<engine::Object> held(value);
    Pass("GameEvent.RaiseObject", [&held](GameEventListener& listener) { listener.OnEventRaised(held.Get()); });
}
