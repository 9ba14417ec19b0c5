#include "src/sdk/SdkComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/HomeScreen.h"
#include "src/sdk/PackageInfo.h"

namespace MySdk {

void RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PackageInfo>("PackageInfo");
    ComponentRegistry::Register<DeviceInfo>("DeviceInfo");
    ComponentRegistry::Register<HomeScreen>("HomeScreen")
        .Field("host", &HomeScreen::host)
        .Field("isDebug", &HomeScreen::isDebug)
        .Field("sdkVersion", &HomeScreen::sdkVersion)
        .Field("MediationSdkKey", &HomeScreen::MediationSdkKey)
        .Field("AdjustConfigId", &HomeScreen::AdjustConfigId)
        .Field("InterstitialAdUnitId", &HomeScreen::InterstitialAdUnitId)
        .Field("RewardedAdUnitId", &HomeScreen::RewardedAdUnitId)
        .Field("BannerAdUnitId", &HomeScreen::BannerAdUnitId)
        .Field("MRecAdUnitId", &HomeScreen::MRecAdUnitId)
        .Field("RewardedInterstitialAdUnitId", &HomeScreen::RewardedInterstitialAdUnitId)
        .Field("eventToken_adjust2bi_common_event", &HomeScreen::eventToken_adjust2bi_common_event)
        .Field("upload_game_time_delta", &HomeScreen::upload_game_time_delta)
        .Field("interstitialStatusText", &HomeScreen::interstitialStatusText)
        .Field("rewardedStatusText", &HomeScreen::rewardedStatusText)
        .Field("rewardedInterstitialStatusText", &HomeScreen::rewardedInterstitialStatusText)
        .Field("requestText", &HomeScreen::requestText)
        .Field("responsetText", &HomeScreen::responsetText)
        .Field("errorText", &HomeScreen::errorText)
        .Field("deviceText", &HomeScreen::deviceText)
        .Field("showInterstitialButton", &HomeScreen::showInterstitialButton)
        .Field("showRewardedButton", &HomeScreen::showRewardedButton)
        .Field("showRewardedInterstitialButton", &HomeScreen::showRewardedInterstitialButton)
        .Field("showBannerButton", &HomeScreen::showBannerButton)
        .Field("showMRecButton", &HomeScreen::showMRecButton)
        .Field("mediationDebuggerButton", &HomeScreen::mediationDebuggerButton)
        .Field("resetInitButton", &HomeScreen::resetInitButton)
        .Field("nextButton", &HomeScreen::nextButton);
}

}  // namespace MySdk
