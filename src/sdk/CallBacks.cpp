#include "src/sdk/CallBacks.h"

namespace MySdk {

void BannerCallBack::onBannerShow(AdInfoRef info) {
    QueueHandle(*this, &BannerCallBack::OnBannerShow_Lua, std::move(info), "OnBannerShow_Lua");
}
void BannerCallBack::onBannerClicked(AdInfoRef info) {
    QueueHandle(*this, &BannerCallBack::OnBannerClicked_Lua, std::move(info), "OnBannerClicked_Lua");
}
void BannerCallBack::onBannerClose(AdInfoRef info) {
    QueueHandle(*this, &BannerCallBack::OnBannerClose_Lua, std::move(info), "OnBannerClose_Lua");
}

void InterstitialAdCallBack::onInterstitialAdShow(AdInfoRef info) {
    QueueHandle(*this, &InterstitialAdCallBack::OnInterstitialAdShow_Lua, std::move(info), "OnInterstitialAdShow_Lua");
}
void InterstitialAdCallBack::onInterstitialAdClose(AdInfoRef info) {
    QueueHandle(*this, &InterstitialAdCallBack::OnInterstitialAdClose_Lua, std::move(info), "OnInterstitialAdClose_Lua");
}
void InterstitialAdCallBack::onInterstitialAdClicked(AdInfoRef info) {
    QueueHandle(*this, &InterstitialAdCallBack::OnInterstitialAdClicked_Lua, std::move(info),
                "OnInterstitialAdClicked_Lua");
}

void RewardedVideoAdCallBack::onReward(AdInfoRef info) {
    QueueHandle(*this, &RewardedVideoAdCallBack::OnReward_Lua, std::move(info), "OnReward_Lua");
}
void RewardedVideoAdCallBack::onRewardedVideoAdPlayClicked(AdInfoRef info) {
    QueueHandle(*this, &RewardedVideoAdCallBack::OnRewardedVideoAdPlayClicked_Lua, std::move(info),
                "OnRewardedVideoAdPlayClicked_Lua");
}
void RewardedVideoAdCallBack::onRewardedVideoAdClosed(AdInfoRef info) {
    QueueHandle(*this, &RewardedVideoAdCallBack::OnRewardedVideoAdClosed_Lua, std::move(info),
                "OnRewardedVideoAdClosed_Lua");
}
void RewardedVideoAdCallBack::onRewardedVideoAdPlayStart(AdInfoRef info) {
    QueueHandle(*this, &RewardedVideoAdCallBack::OnRewardedVideoAdPlayStart_Lua, std::move(info),
                "OnRewardedVideoAdPlayStart_Lua");
}

std::shared_ptr<ThemeCallBack> ThemeCallBack::getThemeCallBack() {
    if (!shared_) shared_ = std::make_shared<ThemeCallBack>();
    return shared_;
}

void ThemeCallBack::Reset() {
    shared_.reset();
    theme_.store(false);
}

void ThemeCallBack::onTheme(bool theme) {
    SetTheme(theme);
    QueueHandle(*this, &ThemeCallBack::OnTheme_Lua, theme, "OnTheme_Lua");
}

std::string InviteCallBack::GetCode() {
    auto code = code_.load();
    return code ? *code : std::string();
}

void InviteCallBack::SetCode(std::string code) { code_.store(std::make_shared<const std::string>(std::move(code))); }

std::shared_ptr<InviteCallBack> InviteCallBack::getInviteCallBack() {
    if (!shared_) shared_ = std::make_shared<InviteCallBack>();
    return shared_;
}

void InviteCallBack::Reset() {
    shared_.reset();
    code_.store(nullptr);
}

void InviteCallBack::onCode(std::string code) {
    SetCode(code);
    QueueHandle(*this, &InviteCallBack::OnCode_Lua, std::move(code), "OnCode_Lua");
}

}  // namespace MySdk
