#include <memory>
#include <string>

#include "platform/lua/Class.h"
#include "src/bind/SdkBind.h"
#include "src/sdk/CallBacks.h"

namespace bind {

namespace {

// obj.Name reads the callable (or nil), obj.Name = fn | callable | nil writes it.
template <class Cls, class C, class Arg>
void AddHandle(Cls& cls, const char* name, MySdk::CallBackHandle<Arg> C::*handle) {
    using Callable = typename MySdk::CallBackHandle<Arg>::Callable;
    cls.Property(name, [handle](const C& self) { return (self.*handle).Get(); },
                 [handle](C& self, Callable callable) { (self.*handle).Set(std::move(callable)); });
}

}  // namespace

void RegisterCallBacks(lua::State& state) {
    using namespace MySdk;
    // The interfaces, so HomeScreen's observer variables take any object implementing one.
    lua::Class<BannerObserver>(state, "MySdk.BannerObserver");
    lua::Class<InterstitialAdObserver>(state, "MySdk.InterstitialAdObserver");
    lua::Class<RewardedVideoAdObserver>(state, "MySdk.RewardedVideoAdObserver");
    lua::Class<ThemeObserver>(state, "MySdk.ThemeObserver");
    lua::Class<InviteObserver>(state, "MySdk.InviteObserver");

    lua::Class<BannerCallBack, BannerObserver> banner(state, "MySdk.BannerCallBack");
    banner.Constructor([] { return std::make_shared<BannerCallBack>(); })
        .Method("onBannerShow", &BannerCallBack::onBannerShow)
        .Method("onBannerClicked", &BannerCallBack::onBannerClicked)
        .Method("onBannerClose", &BannerCallBack::onBannerClose);
    AddHandle(banner, "OnBannerShow_Lua", &BannerCallBack::OnBannerShow_Lua);
    AddHandle(banner, "OnBannerClicked_Lua", &BannerCallBack::OnBannerClicked_Lua);
    AddHandle(banner, "OnBannerClose_Lua", &BannerCallBack::OnBannerClose_Lua);

    lua::Class<InterstitialAdCallBack, InterstitialAdObserver> interstitial(state, "MySdk.InterstitialAdCallBack");
    interstitial.Constructor([] { return std::make_shared<InterstitialAdCallBack>(); })
        .Method("onInterstitialAdShow", &InterstitialAdCallBack::onInterstitialAdShow)
        .Method("onInterstitialAdClose", &InterstitialAdCallBack::onInterstitialAdClose)
        .Method("onInterstitialAdClicked", &InterstitialAdCallBack::onInterstitialAdClicked);
    AddHandle(interstitial, "OnInterstitialAdShow_Lua", &InterstitialAdCallBack::OnInterstitialAdShow_Lua);
    AddHandle(interstitial, "OnInterstitialAdClicked_Lua", &InterstitialAdCallBack::OnInterstitialAdClicked_Lua);
    AddHandle(interstitial, "OnInterstitialAdClose_Lua", &InterstitialAdCallBack::OnInterstitialAdClose_Lua);

    lua::Class<RewardedVideoAdCallBack, RewardedVideoAdObserver> rewarded(state, "MySdk.RewardedVideoAdCallBack");
    rewarded.Constructor([] { return std::make_shared<RewardedVideoAdCallBack>(); })
        .Method("onReward", &RewardedVideoAdCallBack::onReward)
        .Method("onRewardedVideoAdPlayClicked", &RewardedVideoAdCallBack::onRewardedVideoAdPlayClicked)
        .Method("onRewardedVideoAdClosed", &RewardedVideoAdCallBack::onRewardedVideoAdClosed)
        .Method("onRewardedVideoAdPlayStart", &RewardedVideoAdCallBack::onRewardedVideoAdPlayStart);
    AddHandle(rewarded, "OnRewardedVideoAdPlayStart_Lua", &RewardedVideoAdCallBack::OnRewardedVideoAdPlayStart_Lua);
    AddHandle(rewarded, "OnRewardedVideoAdClosed_Lua", &RewardedVideoAdCallBack::OnRewardedVideoAdClosed_Lua);
    AddHandle(rewarded, "OnRewardedVideoAdPlayClicked_Lua", &RewardedVideoAdCallBack::OnRewardedVideoAdPlayClicked_Lua);
    AddHandle(rewarded, "OnReward_Lua", &RewardedVideoAdCallBack::OnReward_Lua);

    lua::Class<ThemeCallBack, ThemeObserver> theme(state, "MySdk.ThemeCallBack");
    theme.Constructor([] { return std::make_shared<ThemeCallBack>(); })
        .Method("onTheme", &ThemeCallBack::onTheme)
        .Static("getThemeCallBack", &ThemeCallBack::getThemeCallBack)
        .StaticProperty("theme", &ThemeCallBack::GetTheme, &ThemeCallBack::SetTheme);
    AddHandle(theme, "OnTheme_Lua", &ThemeCallBack::OnTheme_Lua);

    lua::Class<InviteCallBack, InviteObserver> invite(state, "MySdk.InviteCallBack");
    invite.Constructor([] { return std::make_shared<InviteCallBack>(); })
        .Method("onCode", &InviteCallBack::onCode)
        .Static("getInviteCallBack", &InviteCallBack::getInviteCallBack)
        .StaticProperty("code", &InviteCallBack::GetCode, &InviteCallBack::SetCode);
    AddHandle(invite, "OnCode_Lua", &InviteCallBack::OnCode_Lua);
}

}  // namespace bind
