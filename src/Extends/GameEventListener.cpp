#include "src/Extends/GameEventListener.h"

#include "platform/lua/ErrorKinds.h"
#include "src/Extends/GameEvent.h"

namespace {

// The response held while it runs, so a call that replaces the field does not pull it away.
template <class R, class... A>
void InvokeResponse(const std::shared_ptr<R>& field, const char* name, const A&... value) {
    const std::shared_ptr<R> response = field;
    if (!response) throw lua::NullReferenceError("GameEventListener.OnEventRaised", name);
    response->Invoke(value...);
}

}  // namespace

GameEventListener::GameEventListener()
    : responseString(std::make_shared<ResponseString>()),
      responseInt(std::make_shared<ResponseInt>()),
      responseBool(std::make_shared<ResponseBool>()),
      responseFloat(std::make_shared<ResponseFloat>()),
      responseObject(std::make_shared<ResponseObject>()),
      response(std::make_shared<Response>()) {}

void GameEventListener::OnEnable() {
    if (!Event) throw lua::NullReferenceError("GameEventListener.OnEnable", "Event");
    Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (!Event) throw lua::NullReferenceError("GameEventListener.OnDisable", "Event");
    Event->UnRegisterListener(this);
}

void GameEventListener::OnEventRaised() { InvokeResponse(response, "response"); }

void GameEventListener::OnEventRaised(const std::string& value) { InvokeResponse(responseString, "responseString", value); }

void GameEventListener::OnEventRaised(std::int32_t value) { InvokeResponse(responseInt, "responseInt", value); }

void GameEventListener::OnEventRaised(bool value) { InvokeResponse(responseBool, "responseBool", value); }

void GameEventListener::OnEventRaised(float value) { InvokeResponse(responseFloat, "responseFloat", value); }

void GameEventListener::OnEventRaised(engine::Object* value) {
    InvokeResponse(responseObject, "responseObject", engine::Ref<engine::Object>(value));
}
