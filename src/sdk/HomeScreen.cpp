/*
 * Brings the SDKs up in order and keeps the advertising identifiers current. Start restores stored
 * identifiers, then asks the attribution service for fresh ones; each answer passes through
 * ApplyLater to Apply, which stores a changed value and has refreshDeviceText send a rebind
 * request. The mediation service's initialized event is what starts attribution and sets up the
 * ads. OnDestroy undoes the subscriptions and shuts the gate the ad handlers pass through.
 */
#include "src/sdk/HomeScreen.h"

#include <limits>

#include "platform/engine/core/Device.h"
#include "platform/engine/core/MainThreadDispatcher.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/lua/Collections.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/Util.h"

namespace MySdk {

namespace {

using AppFramework::DebugLog;
using engine::StoredSettings;

constexpr const char* kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

// A missing text becomes an empty value rather than "", so the two stay distinct in the
// dictionary.
lua::ObjectValue TextValue(const OptionalText& text) { return text ? lua::ObjectValue(*text) : lua::ObjectValue(); }

// The stored setting of a class-wide identifier: its own name.
const char* KeyName(const OptionalText& field) {
    // Compares addresses, not contents, so the argument must be the static field itself; a copy
    // would fall through to "idfa". So would idfv, which is why Start spells that key out.
    if (&field == &HomeScreen::adid) return "adid";
    if (&field == &HomeScreen::gaid) return "gaid";
    return "idfa";
}

}  // namespace

void HomeScreen::ResetStatics() {
    Instanse = nullptr;
    for (OptionalText* field : {&adid, &gaid, &idfa, &idfv, &deviceId, &token}) field->reset();
    uid = 0;
    theme = false;
    invite_code.clear();
    nativeTimer.reset();
    earlierNativeTimers.clear();
}

services::AdMediation& HomeScreen::Mediation() const {
    // Start fills the cached pointer. Before that the world is searched, which is for the main
    // thread only.
    return mediation_ ? *mediation_ : services::AdMediation::Of(GetWorld());
}
services::Attribution& HomeScreen::Attribution() const {
    return attribution_ ? *attribution_ : services::Attribution::Of(GetWorld());
}

void HomeScreen::Show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}

void HomeScreen::Start() {
    engine::SceneObject& object = GetSceneObject();
    // A duplicate leaves before it subscribes to anything: its token stays 0 and its gate stays
    // empty, so its OnDestroy has nothing to unsubscribe.
    if (Instanse.Get()) {
        GetWorld().Destroy(&object);
        return;
    }
    if (!isDebug) DebugLog::Enabled.store(false);
    // With isDebug set and sdkVersion "v1" the path is /service-test/v1/ followed by the MD5 of
    // AdjustConfigId.
    serviceUrl_ = "https://" + host + "/" + (isDebug ? "service-test" : "service") + "/" + sdkVersion + "/" +
                  AppFramework::Util::md5(AdjustConfigId);
    Instanse = this;
    // These fields are set before the subscription below, because ad handlers read them from other
    // threads.
    self_ = this;
    mainThread_ = std::this_thread::get_id();
    mediation_ = &services::AdMediation::Of(GetWorld());
    attribution_ = &services::Attribution::Of(GetWorld());
    gate_->home = this;
    GetWorld().DontDestroyOnLoad(object);
    NewPlaySession();
    WirePanelButtons();

    // The event may come on the SDK's own thread: the steps run on the main thread, and not at
    // all once this component is gone.
    initializedToken_ = Mediation().OnInitialized([self = engine::Ref<HomeScreen>(this)] {
        engine::MainThreadDispatcher::Enqueue([self] {
            if (HomeScreen* home = self.Get()) home->OnMediationSdkInitialized();
        });
    });
    // The observer is already in place, so an initialization that finishes at once is still heard.
    Mediation().SetSdkKey(MediationSdkKey);
    Mediation().Initialize();

    for (OptionalText* field : {&adid, &gaid, &idfa, &idfv}) {
        const char* key = field == &idfv ? "idfv" : KeyName(*field);
        if (StoredSettings::HasKey(key)) *field = StoredSettings::GetString(key);
    }
    // Decides whether a rebind goes out now with the restored identifiers. With none stored, the
    // first answer that changes a field sends it. idfv does not count.
    const bool stored = idfa || adid || gaid;

    Attribution().GetAdid(ApplyLater(IdKey::Adid));
    Attribution().GetGoogleAdId(ApplyLater(IdKey::Gaid));
    RequestIdfa();
    refreshDeviceText(stored);

    Attribution().RequestTrackingAuthorization([flag = trackingAuthorized_](int status) {
        switch (status) {
            case 0: DebugLog::Log("The user hasn't responded to the access prompt yet."); break;
            case 1: DebugLog::Log("Access to app-related data is blocked at the device level."); break;
            case 2: DebugLog::Log("The user has denied access to app-related data for device measurement."); break;
            case 3:
                DebugLog::Log("The user has approved access to app-related data for device measurement.");
                flag->store(true);
                break;
            default: break;
        }
    });
}

void HomeScreen::Update() {
    PlayTimeStep();
    // The exchange reads and clears in one step, so an approval is taken once and not lost. Asking
    // again is needed because Apply drops an idfa that arrives before approval.
    if (trackingAuthorized_->exchange(false)) RequestIdfa();
}

void HomeScreen::OnDestroy() {
    // Looked up anew and checked for null instead of using mediation_, so a world without the
    // service is simply skipped.
    if (auto* mediation = GetWorld().FindExtension<services::AdMediation>()) {
        if (initializedToken_ != 0) mediation->Unsubscribe(initializedToken_);
        for (auto token : adTokens_) mediation->Unsubscribe(token);
    }
    initializedToken_ = 0;
    adTokens_.clear();
    // Waits for handlers holding the shared lock; one that comes later finds home null and
    // returns.
    std::unique_lock lock(gate_->mutex);
    gate_->home = nullptr;
}

void HomeScreen::OnMediationSdkInitialized() {
    DebugLog::Log("Mediation SDK initialized");
    services::AttributionConfig config;
    config.appToken = AdjustConfigId;
    config.environment = isDebug ? services::AttributionEnvironment::Sandbox : services::AttributionEnvironment::Production;
    config.logLevel = services::AttributionLogLevel::Verbose;
    config.sendInBackground = true;
    // Attribution starts before the ad handlers are subscribed, since their revenue events are
    // reported to it.
    Attribution().Start(config);
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    Attribution().GetAttribution([self = engine::Ref<HomeScreen>(this)](std::shared_ptr<const services::AttributionRecord> record) {
        engine::MainThreadDispatcher::Enqueue([self, record = std::move(record)] {
            if (HomeScreen* home = self.Get(); home && record) home->ApplyAttribution(*record);
        });
    });
}

void HomeScreen::RequestIdfa() {
    Attribution().GetIdfa(ApplyLater(IdKey::Idfa));
}

HomeScreen::TextAnswer HomeScreen::ApplyLater(IdKey key) {
    return [self = engine::Ref<HomeScreen>(this), key](OptionalText value) {
        engine::MainThreadDispatcher::Enqueue([self, key, value = std::move(value)] {
            if (HomeScreen* home = self.Get()) home->Apply(key, value);
        });
    };
}

void HomeScreen::Apply(IdKey key, const OptionalText& value) {
    // A refused idfa leaves the field and its stored setting as they were.
    if (key == IdKey::Idfa && (Attribution().TrackingAuthorizationStatus() != 3 || value == kZeroAdvertisingId)) return;
    OptionalText& field = key == IdKey::Adid ? adid : key == IdKey::Gaid ? gaid : idfa;
    const char* name = KeyName(field);
    DebugLog::Log(std::string(name) + ": " + value.value_or(""));
    // Must be compared before the assignment. If gaid holds "A" and "A" arrives again, only the
    // text is redrawn; if "B" arrives, it is saved and a rebind is sent. A missing value after "A"
    // is also a change and is stored as "".
    const bool changed = field != value;
    field = value;
    refreshDeviceText(changed);
    if (changed) {
        StoredSettings::SetString(name, value.value_or(""));
        StoredSettings::Save();
    }
}

void HomeScreen::refreshDeviceText(bool start) {
    // Incremented first, so each rebind carries its own generation, starting at 1.
    if (start) RebindIdsRequest(++rebindRequestCounter_);
    show_deviceText("Device:\n" + device_id() + "\n" + gaid.value_or("") + "\n" + adid.value_or(""));
}

std::string HomeScreen::device_id() {
    // An empty identifier counts as missing and is asked for again on the next call.
    if (!deviceId || deviceId->empty()) deviceId = engine::Device::uniqueIdentifier();
    return *deviceId;
}

void HomeScreen::InitUser() {
    // Counted even when the request is refused below. One of the three identifiers is enough to go
    // on.
    ++initRequestCounter_;
    if (!adid && !gaid && !idfa) {
        show_errorText(kRefusal);
        return;
    }
    StartUserRequest();
}

void HomeScreen::insertParameters(lua::ObjectDictionary& dic) {
    const std::string where = "HomeScreen.insertParameters";
    // A uid of 0 or a missing token leaves its key out altogether.
    if (uid != 0) lua::DictionaryAdd(where, dic, std::string("uid"), lua::ObjectValue(uid));
    if (token) lua::DictionaryAdd(where, dic, std::string("token"), lua::ObjectValue(*token));
    auto ids = std::make_shared<lua::ObjectDictionary>();
    // The inner dictionary is shared, so the entries added to it afterwards also appear under
    // "ids".
    lua::DictionaryAdd(where, dic, std::string("ids"), lua::ObjectValue::Of(ids));
    lua::DictionaryAdd(where, *ids, std::string("device_id"), lua::ObjectValue(device_id()));
    if (adid) lua::DictionaryAdd(where, *ids, std::string("adjust_id"), lua::ObjectValue(*adid));
    if (gaid) lua::DictionaryAdd(where, *ids, std::string("idfa_id"), lua::ObjectValue(*gaid));
}

void HomeScreen::AttributionChangedDelegate(std::shared_ptr<const services::AttributionRecord> attribution) {
    // Thrown in the caller at once, not later on the main thread.
    if (!attribution) throw std::invalid_argument("HomeScreen.AttributionChangedDelegate: attribution is null");
    engine::MainThreadDispatcher::Enqueue([self = engine::Ref<HomeScreen>(this), attribution = std::move(attribution)] {
        if (HomeScreen* home = self.Get()) home->ApplyAttribution(*attribution);
    });
}

std::int32_t HomeScreen::FetchTime(double secondsSinceStart) {
    // 12.3456 seconds gives 12345. Above 16,777,216 ms, about 4.7 hours, a float can no longer
    // hold every whole millisecond.
    const float milliseconds = static_cast<float>(secondsSinceStart) * 1000.0f;
    // Written as a negation so that NaN also takes this branch. Converting an out-of-range float
    // to an integer is undefined, so both limits are handled before the cast.
    if (!(milliseconds < 2147483648.0f)) return std::numeric_limits<std::int32_t>::max();
    if (milliseconds <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(milliseconds);
}

lua::ObjectDictionary HomeScreen::AttributionParameters(const services::AttributionRecord& a) {
    lua::ObjectDictionary dic;
    dic.Add("fetch_time", lua::ObjectValue(FetchTime(engine::Time::realtimeSinceStartup())));
    dic.Add("trackerName", TextValue(a.trackerName));
    dic.Add("trackerToken", TextValue(a.trackerToken));
    dic.Add("adgroup", TextValue(a.adgroup));
    dic.Add("network", TextValue(a.network));
    dic.Add("campaign", TextValue(a.campaign));
    dic.Add("clickLabel", TextValue(a.clickLabel));
    dic.Add("creative", TextValue(a.creative));
    dic.Add("costType", TextValue(a.costType));
    // Taken from the class-wide field, not from the record.
    dic.Add("adid", TextValue(adid));
    dic.Add("costCurrency", TextValue(a.costCurrency));
    dic.Add("fbInstallReferrer", TextValue(a.fbInstallReferrer));
    dic.Add("costAmount", a.costAmount ? lua::ObjectValue(*a.costAmount) : lua::ObjectValue());
    return dic;
}

void HomeScreen::ApplyAttribution(const services::AttributionRecord& attribution) {
    // Runs on the main thread, because AttributionParameters reads the unguarded adid.
    logCustomEvent2("sdk_adjust_attribution", std::make_shared<lua::ObjectDictionary>(AttributionParameters(attribution)),
                    eventToken_adjust2bi_common_event);
}

}  // namespace MySdk
