#pragma once
// Subscribes its scene object to one event channel while it is enabled, and turns each raise into
// an invoke of one of its six responses. A response is a stored event: calls set up in the scene,
// then functions scripts add at run time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/StoredEvent.h"

class GameEvent;

class GameEventListener : public engine::Behaviour {
public:
    class Response : public engine::StoredEvent<> {};
    class ResponseInt : public engine::StoredEvent<std::int32_t> {};
    class ResponseBool : public engine::StoredEvent<bool> {};
    class ResponseString : public engine::StoredEvent<std::string> {};
    class ResponseFloat : public engine::StoredEvent<float> {};
    class ResponseObject : public engine::StoredEvent<engine::Ref<engine::Object>> {};

    GameEventListener();

    std::shared_ptr<GameEvent> Event;
    std::shared_ptr<ResponseString> responseString;
    std::shared_ptr<ResponseInt> responseInt;
    std::shared_ptr<ResponseBool> responseBool;
    std::shared_ptr<ResponseFloat> responseFloat;
    std::shared_ptr<ResponseObject> responseObject;
    std::shared_ptr<Response> response;

    // Registers with the channel Event holds; unset Event is a null-reference error.
    void OnEnable() override;
    // Unregisters from whatever channel Event holds now; unset Event is a null-reference error.
    void OnDisable() override;

    // Each invokes the response of its kind; an unset response is a null-reference error.
    void OnEventRaised();
    void OnEventRaised(const std::string& value);
    void OnEventRaised(std::int32_t value);
    void OnEventRaised(bool value);
    void OnEventRaised(float value);
    void OnEventRaised(engine::Object* value);
};
