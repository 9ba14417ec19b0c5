#pragma once
// The five callback classes: each implements one observer interface and hands every event to the
// Lua function a script stored in the matching "_Lua" variable, always through the main-thread
// dispatch queue, so a call from an SDK thread never runs Lua there (nor does a script's own call
// run Lua inside it). Plain objects shared by reference: a script, a HomeScreen observer variable
// or a queued call keeps one alive.
#include <atomic>
#include <memory>
#include <string>

#include "src/sdk/CallBackHandle.h"
#include "src/sdk/Observers.h"

namespace MySdk {

class BannerCallBack : public BannerObserver, public std::enable_shared_from_this<BannerCallBack> {
public:
    CallBackHandle<AdInfoRef> OnBannerShow_Lua, OnBannerClicked_Lua, OnBannerClose_Lua;

    void onBannerShow(AdInfoRef info) override;
    void onBannerClicked(AdInfoRef info) override;
    void onBannerClose(AdInfoRef info) override;
};

class InterstitialAdCallBack : public InterstitialAdObserver, public std::enable_shared_from_this<InterstitialAdCallBack> {
public:
    CallBackHandle<AdInfoRef> OnInterstitialAdShow_Lua, OnInterstitialAdClicked_Lua, OnInterstitialAdClose_Lua;

    void onInterstitialAdShow(AdInfoRef info) override;
    void onInterstitialAdClose(AdInfoRef info) override;
    void onInterstitialAdClicked(AdInfoRef info) override;
};

class RewardedVideoAdCallBack : public RewardedVideoAdObserver,
                                public std::enable_shared_from_this<RewardedVideoAdCallBack> {
public:
    CallBackHandle<AdInfoRef> OnRewardedVideoAdPlayStart_Lua, OnRewardedVideoAdClosed_Lua, OnRewardedVideoAdPlayClicked_Lua,
        OnReward_Lua;

    // The reward's label and amount stay with HomeScreen: Lua gets the ad information only.
    void onReward(AdInfoRef info) override;
    void onRewardedVideoAdPlayClicked(AdInfoRef info) override;
    void onRewardedVideoAdClosed(AdInfoRef info) override;
    void onRewardedVideoAdPlayStart(AdInfoRef info) override;
};

class ThemeCallBack : public ThemeObserver, public std::enable_shared_from_this<ThemeCallBack> {
public:
    CallBackHandle<bool> OnTheme_Lua;

    // Written on the calling thread before anything is queued, handle or not.
    static bool GetTheme() { return theme_.load(); }
    static void SetTheme(bool theme) { theme_.store(theme); }

    // The shared instance, made on the first call and never replaced (main thread only).
    static std::shared_ptr<ThemeCallBack> getThemeCallBack();
    // Drops the shared instance and the class-wide value (tests).
    static void Reset();

    void onTheme(bool theme) override;

private:
    static inline std::atomic<bool> theme_{false};
    static inline std::shared_ptr<ThemeCallBack> shared_;
};

class InviteCallBack : public InviteObserver, public std::enable_shared_from_this<InviteCallBack> {
public:
    CallBackHandle<std::string> OnCode_Lua;

    static std::string GetCode();
    static void SetCode(std::string code);

    static std::shared_ptr<InviteCallBack> getInviteCallBack();
    static void Reset();

    void onCode(std::string code) override;

private:
    static inline std::atomic<std::shared_ptr<const std::string>> code_;
    static inline std::shared_ptr<InviteCallBack> shared_;
};

}  // namespace MySdk
