#include <memory>
#include <optional>
#include <string>

#include "platform/lua/Class.h"
#include "src/bind/SdkBind.h"
#include "src/sdk/DictionaryArgument.h"
#include "src/sdk/HomeScreen.h"

namespace bind {

namespace {

using MySdk::HomeScreen;

// home.name reads the observer (or nil); writing takes nil or an object implementing I, any
// other value being a Lua error.
template <class Cls, class I>
void AddObserver(Cls& cls, const char* name, std::atomic<std::shared_ptr<I>> HomeScreen::*field) {
    cls.Property(name, [field](const HomeScreen& home) { return (home.*field).load(); },
                 [field](HomeScreen& home, std::shared_ptr<I> observer) { (home.*field).store(std::move(observer)); });
}

template <class Cls>
void AddClassText(Cls& cls, const char* name, std::optional<std::string>* field) {
    cls.StaticProperty(name, [field] { return *field; }, [field](std::optional<std::string> value) { *field = std::move(value); });
}

}  // namespace

void RegisterHomeScreen(lua::State& state) {
    using Dictionary = std::shared_ptr<lua::ObjectDictionary>;
    lua::Class<HomeScreen, engine::Behaviour> cls(state, "HomeScreen");
    cls.Variable("host", &HomeScreen::host)
        .Variable("isDebug", &HomeScreen::isDebug)
        .Variable("sdkVersion", &HomeScreen::sdkVersion)
        .Variable("MediationSdkKey", &HomeScreen::MediationSdkKey)
        .Variable("AdjustConfigId", &HomeScreen::AdjustConfigId)
        .Variable("InterstitialAdUnitId", &HomeScreen::InterstitialAdUnitId)
        .Variable("RewardedAdUnitId", &HomeScreen::RewardedAdUnitId)
        .Variable("BannerAdUnitId", &HomeScreen::BannerAdUnitId)
        .Variable("MRecAdUnitId", &HomeScreen::MRecAdUnitId)
        .Variable("RewardedInterstitialAdUnitId", &HomeScreen::RewardedInterstitialAdUnitId)
        .Variable("eventToken_adjust2bi_common_event", &HomeScreen::eventToken_adjust2bi_common_event)
        .Variable("upload_game_time_delta", &HomeScreen::upload_game_time_delta)
        .Variable("interstitialStatusText", &HomeScreen::interstitialStatusText)
        .Variable("rewardedStatusText", &HomeScreen::rewardedStatusText)
        .Variable("rewardedInterstitialStatusText", &HomeScreen::rewardedInterstitialStatusText)
        .Variable("requestText", &HomeScreen::requestText)
        .Variable("responsetText", &HomeScreen::responsetText)
        .Variable("errorText", &HomeScreen::errorText)
        .Variable("deviceText", &HomeScreen::deviceText)
        .Variable("showInterstitialButton", &HomeScreen::showInterstitialButton)
        .Variable("showRewardedButton", &HomeScreen::showRewardedButton)
        .Variable("showRewardedInterstitialButton", &HomeScreen::showRewardedInterstitialButton)
        .Variable("showBannerButton", &HomeScreen::showBannerButton)
        .Variable("showMRecButton", &HomeScreen::showMRecButton)
        .Variable("mediationDebuggerButton", &HomeScreen::mediationDebuggerButton)
        .Variable("resetInitButton", &HomeScreen::resetInitButton)
        .Variable("nextButton", &HomeScreen::nextButton)
        .Method("Start", &HomeScreen::Start)
        .Method("AttributionChangedDelegate",
                [](HomeScreen& home, std::shared_ptr<services::AttributionRecord> attribution) {
                    // The queued step keeps its own copy: the script may change its record later.
                    if (!attribution) throw lua::NullArgumentError("HomeScreen.AttributionChangedDelegate", "attribution");
                    home.AttributionChangedDelegate(std::make_shared<const services::AttributionRecord>(*attribution));
                })
        .Method("refreshDeviceText", &HomeScreen::refreshDeviceText)
        .Method("convertCustomEventDict",
                [](HomeScreen&, const std::string& eventName, Dictionary properties) {
                    return std::make_shared<lua::ObjectDictionary>(HomeScreen::convertCustomEventDict(eventName, std::move(properties)));
                })
        .Method("logCustomEvent",
                [](HomeScreen& home, const std::string& eventName, Dictionary properties, const std::string& eventToken) {
                    home.logCustomEvent(eventName, std::move(properties), eventToken);
                })
        .Method("logCustomEvent",
                [](HomeScreen& home, const std::string& json, const std::string& eventToken) { home.logCustomEvent(json, eventToken); })
        .Method("logCustomEvent2",
                [](HomeScreen& home, const std::string& eventName, Dictionary properties, const std::string& eventToken) {
                    home.logCustomEvent2(eventName, std::move(properties), eventToken);
                })
        .Method("ad_logCustomEvent",
                [](HomeScreen& home, const std::string& type, const std::string& action, std::shared_ptr<const services::AdInfo> info,
                   const std::string& mediationId) { home.ad_logCustomEvent(type, action, info, mediationId); })
        .Method("app_game_time_logCustomEvent", &HomeScreen::app_game_time_logCustomEvent)
        .Method("IsInterstitialReady", &HomeScreen::IsInterstitialReady)
        .Method("ShowInterstitial", &HomeScreen::ShowInterstitial)
        .Method("IsRewardedAdReady", &HomeScreen::IsRewardedAdReady)
        .Method("ShowRewardedAd", &HomeScreen::ShowRewardedAd)
        .Method("showBanner", &HomeScreen::showBanner)
        .Method("closeBanner", &HomeScreen::closeBanner)
        .Method("show_deviceText", &HomeScreen::show_deviceText)
        .Method("show_requestText", &HomeScreen::show_requestText)
        .Method("show_responsetText", &HomeScreen::show_responsetText)
        .Method("show_errorText", &HomeScreen::show_errorText)
        .Method("show_interstitialStatusText", &HomeScreen::show_interstitialStatusText)
        .Method("show_rewardedStatusText", &HomeScreen::show_rewardedStatusText)
        .Method("show_rewardedInterstitialStatusText", &HomeScreen::show_rewardedInterstitialStatusText)
        .Static("insertParameters",
                [](const Dictionary& dic) {
                    HomeScreen::insertParameters(MySdk::DictionaryArgument("HomeScreen.insertParameters", dic));
                })
        .Static("device_id", &HomeScreen::device_id)
        .Static("Encrypt", &HomeScreen::Encrypt)
        .Static("Decrypt", &HomeScreen::Decrypt)
        .StaticProperty("Instanse", [] { return HomeScreen::Instanse.Get(); })
        .StaticVariable("uid", &HomeScreen::uid)
        .StaticVariable("theme", &HomeScreen::theme)
        .StaticVariable("invite_code", &HomeScreen::invite_code);
    AddObserver(cls, "themeObserver", &HomeScreen::themeObserver);
    AddObserver(cls, "inviteObserver", &HomeScreen::inviteObserver);
    AddObserver(cls, "bannerObserver", &HomeScreen::bannerObserver);
    AddObserver(cls, "interstitialAdObserver", &HomeScreen::interstitialAdObserver);
    AddObserver(cls, "rewardedVideoAdObserver", &HomeScreen::rewardedVideoAdObserver);
    AddClassText(cls, "adid", &HomeScreen::adid);
    AddClassText(cls, "gaid", &HomeScreen::gaid);
    AddClassText(cls, "idfa", &HomeScreen::idfa);
    AddClassText(cls, "idfv", &HomeScreen::idfv);
    AddClassText(cls, "deviceId", &HomeScreen::deviceId);
    AddClassText(cls, "token", &HomeScreen::token);
}

}  // namespace bind
