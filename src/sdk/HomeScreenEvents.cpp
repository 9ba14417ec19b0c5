// Analytics events in the common envelope: to the attribution SDK as JSON, or to the backend.
// Any thread may send them: the ad handlers do so where the SDK raises its events.
#include "platform/engine/text/Culture.h"
#include "platform/lua/Collections.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "src/sdk/HomeScreen.h"

namespace MySdk {

lua::ObjectDictionary HomeScreen::convertCustomEventDict(const std::string& eventName,
                                                         std::shared_ptr<lua::ObjectDictionary> properties) {
    auto value = std::make_shared<lua::ObjectDictionary>();
    value->Add("event_name", lua::ObjectValue(eventName));
    if (properties) value->Add("properties", lua::ObjectValue::Of(std::move(properties)));
    lua::ObjectDictionary envelope;
    envelope.Add("name", lua::ObjectValue("quobrel_common_event"));
    envelope.Add("value", lua::ObjectValue::Of(std::move(value)));
    return envelope;
}

void HomeScreen::logCustomEvent(const std::string& eventName, std::shared_ptr<lua::ObjectDictionary> properties,
                                const std::string& eventToken) {
    logCustomEvent(components::JsonMapper::ToJson(components::ToJsonData(convertCustomEventDict(eventName, std::move(properties)))),
                   eventToken);
}

void HomeScreen::logCustomEvent(const std::string& json, const std::string& eventToken) {
    services::AttributionEvent event;
    event.eventToken = eventToken;
    event.callbackParameters.emplace_back("adjust2bi_common_event", json);
    Attribution().TrackEvent(std::move(event));
}

void HomeScreen::logCustomEvent2(const std::string& eventName, std::shared_ptr<lua::ObjectDictionary> properties,
                                 const std::string& eventToken) {
    StartUploadEvent(convertCustomEventDict(eventName, std::move(properties)), eventToken);
}

void HomeScreen::StartUploadEvent(const lua::ObjectDictionary& envelope, const std::string& eventToken) {
    UploadEventRequest(std::make_shared<lua::ObjectDictionary>(envelope), eventToken);
}

void HomeScreen::ad_logCustomEvent(const std::string& type, const std::string& action, const AdInfoRef& info,
                                   const std::string& mediationId) {
    auto properties = std::make_shared<lua::ObjectDictionary>();
    properties->Add("action", lua::ObjectValue(action));
    properties->Add("type", lua::ObjectValue(type));
    properties->Add("mediation", lua::ObjectValue("max"));
    if (info) {
        properties->Add("mediation_id", lua::ObjectValue(info->adUnitId));
        properties->Add("network", lua::ObjectValue(info->networkName));
        properties->Add("network_id", lua::ObjectValue(info->networkPlacement));
        // Only this copy is written in the invariant format; the revenue record follows the device.
        properties->Add("revenue",
                        lua::ObjectValue(HasRevenue(*info) ? engine::Culture::FormatRealInvariant(info->revenue) : std::string()));
    } else {
        properties->Add("mediation_id", lua::ObjectValue(mediationId));
    }
    logCustomEvent("common_ad_event", std::move(properties), eventToken_adjust2bi_common_event);
}

}  // namespace MySdk
