#pragma once
// What HomeScreen calls when an ad event, a theme flag or an invite code arrives; it holds at most
// one of each and knows nothing of the class behind it. Methods in slot order.
#include <memory>
#include <string>

#include "platform/services/mediation/AdMediation.h"

namespace MySdk {

// The SDK's own record, shared: a queued call keeps it alive.
using AdInfoRef = std::shared_ptr<const services::AdInfo>;

class BannerObserver {
public:
    virtual ~BannerObserver() = default;
    virtual void onBannerShow(AdInfoRef info) = 0;
    virtual void onBannerClicked(AdInfoRef info) = 0;
    virtual void onBannerClose(AdInfoRef info) = 0;
};

class InterstitialAdObserver {
public:
    virtual ~InterstitialAdObserver() = default;
    virtual void onInterstitialAdShow(AdInfoRef info) = 0;
    virtual void onInterstitialAdClose(AdInfoRef info) = 0;
    virtual void onInterstitialAdClicked(AdInfoRef info) = 0;
};

class RewardedVideoAdObserver {
public:
    virtual ~RewardedVideoAdObserver() = default;
    virtual void onReward(AdInfoRef info) = 0;
    virtual void onRewardedVideoAdPlayClicked(AdInfoRef info) = 0;
    virtual void onRewardedVideoAdClosed(AdInfoRef info) = 0;
    virtual void onRewardedVideoAdPlayStart(AdInfoRef info) = 0;
};

class ThemeObserver {
public:
    virtual ~ThemeObserver() = default;
    virtual void onTheme(bool theme) = 0;
};

class InviteObserver {
public:
    virtual ~InviteObserver() = default;
    virtual void onCode(std::string code) = 0;
};

}  // namespace MySdk
