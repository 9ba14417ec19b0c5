// The three ad placements and the MRec toggle. Handlers run on whichever thread the mediation
// SDK raises its events: the log line, the analytics event, the revenue record and the observer
// call are thread-safe and stay there, in the handler's order; panel texts and delayed reloads go
// to the main thread.
#include <algorithm>
#include <cmath>

#include "platform/engine/core/MainThreadDispatcher.h"
#include "platform/engine/text/Culture.h"
#include "src/AppFramework/DebugLog.h"
#include "src/sdk/HomeScreen.h"

namespace MySdk {

namespace {

using AppFramework::DebugLog;
using services::AdEvent;
using services::AdEventKind;
using services::AdFormat;

// An event without an error gives an empty code, so callers can build their message without a
// check.
std::string CodeOf(const AdEvent& event) { return event.error ? event.error->code : std::string(); }

// 2 to the power min(6, attempt) seconds.
int BackoffSeconds(int attempt) { return 1 << std::clamp(attempt, 0, 6); }

}  // namespace

// NaN and both infinities count as no revenue; zero is a real amount and passes.
bool HomeScreen::HasRevenue(const services::AdInfo& info) { return std::isfinite(info.revenue); }

// On the main thread the step runs before this returns; from elsewhere it is queued, and the
// caller goes on without waiting. Steps sent from one handler therefore keep their order either
// way. The queued form copies self_ instead of capturing this, so a component destroyed before the
// step runs is skipped.
void HomeScreen::OnMainThread(std::function<void(HomeScreen&)> step) {
    if (std::this_thread::get_id() == mainThread_) {
        step(*this);
        return;
    }
    engine::MainThreadDispatcher::Enqueue([self = self_, step = std::move(step)] {
        if (HomeScreen* home = self.Get()) step(*home);
    });
}

bool HomeScreen::IsInterstitialReady() { return Mediation().IsInterstitialReady(InterstitialAdUnitId); }
bool HomeScreen::IsRewardedAdReady() { return Mediation().IsRewardedAdReady(RewardedAdUnitId); }

void HomeScreen::ShowInterstitial() {
    // With no ad ready this only starts a load. The Loaded event does not show the ad by itself,
    // so the caller has to ask again.
    if (IsInterstitialReady()) {
        show_interstitialStatusText("Showing");
        Mediation().ShowInterstitial(InterstitialAdUnitId);
    } else {
        show_interstitialStatusText("Ad not ready");
        LoadInterstitial();
    }
}

void HomeScreen::ShowRewardedAd() {
    // The reward is not reported from here: it comes back as a ReceivedReward event, which the
    // notify function of kRewarded turns into onReward.
    if (IsRewardedAdReady()) {
        show_rewardedStatusText("Showing");
        Mediation().ShowRewardedAd(RewardedAdUnitId);
    } else {
        show_rewardedStatusText("Ad not ready");
        LoadRewardedAd();
    }
}

// These two leave bannerShown as it is; ToggleBanner flips the flag itself.
void HomeScreen::showBanner() { Mediation().ShowBanner(BannerAdUnitId); }
void HomeScreen::closeBanner() { Mediation().HideBanner(BannerAdUnitId); }

// Reached from the main thread and from SDK threads, since a hidden or undisplayable ad is
// replaced straight from its handler. No ad information exists yet at this point, so the "request"
// event names the ad unit instead; later events carry the information and pass an empty unit.
void HomeScreen::LoadInterstitial() {
    OnMainThread([](HomeScreen& home) { home.show_interstitialStatusText("Loading..."); });
    Mediation().LoadInterstitial(InterstitialAdUnitId);
    ad_logCustomEvent("interstitial", "request", nullptr, InterstitialAdUnitId);
}

void HomeScreen::LoadRewardedAd() {
    OnMainThread([](HomeScreen& home) { home.show_rewardedStatusText("Loading..."); });
    Mediation().LoadRewardedAd(RewardedAdUnitId);
    // The same type as kRewarded.type, so the request and the later events of a rewarded ad share
    // one name.
    ad_logCustomEvent("video", "request", nullptr, RewardedAdUnitId);
}

void HomeScreen::ToggleBanner() {
    // The flag starts false, so the first call shows the banner.
    if (bannerShown.load()) {
        closeBanner();
    } else {
        showBanner();
    }
    bannerShown.store(!bannerShown.load());
}

// MRec events are not subscribed to here, so mrecShown records what was last asked for, not what
// the SDK has on screen.
void HomeScreen::ToggleMRec() {
    if (mrecShown.load()) {
        Mediation().HideMRec(MRecAdUnitId);
    } else {
        Mediation().ShowMRec(MRecAdUnitId);
    }
    mrecShown.store(!mrecShown.load());
}

void HomeScreen::TrackAdRevenue(const std::string& type, const services::AdInfo& info) {
    services::AdRevenue record;
    record.source = services::kMediationRevenueSource;
    record.currency = "USD";
    // A revenue that is not finite stays unset in the record and becomes an empty string in the
    // parameters below. An amount such as 0.0125 appears in both, as a number here and as
    // formatted text there.
    if (HasRevenue(info)) record.revenue = info.revenue;
    record.network = info.networkName;
    record.adUnit = info.adUnitId;
    record.placement = info.placement;
    // "network_id" carries the network's own placement, while record.placement above is the
    // placement of the ad itself; the two come from different fields.
    record.callbackParameters = {
        {"type", type},
        {"mediation", "max"},
        {"mediation_id", info.adUnitId},
        {"network", info.networkName},
        {"network_id", info.networkPlacement},
        {"revenue", HasRevenue(info) ? engine::Culture::FormatReal(info.revenue) : std::string()},
        {"currency", "USD"},
    };
    Attribution().TrackAdRevenue(std::move(record));
}

// Holds pointers to members, not to an object, so one constant serves whichever component handles
// the event, and each component keeps its own retry count. OnFullScreenEvent can then run without
// asking which format it has.
struct HomeScreen::FullScreen {
    const char* type;    // of the analytics events
    const char* name;    // the log lines' subject: "Interstitial", "Rewarded ad"
    const char* adName;  // the display and click lines' subject: "Interstitial ad", "Rewarded ad"
    std::atomic<int> HomeScreen::*counter;
    void (HomeScreen::*show)(const std::string&);
    void (HomeScreen::*load)();
    // The observer call of a displayed, clicked, hidden or rewarded ad, when the observer is set.
    void (*notify)(HomeScreen&, AdEventKind, const AdInfoRef&);
};

const HomeScreen::FullScreen HomeScreen::kInterstitial = {
    "interstitial", "Interstitial", "Interstitial ad", &HomeScreen::interstitialRetryAttempt,
    &HomeScreen::show_interstitialStatusText, &HomeScreen::LoadInterstitial,
    [](HomeScreen& home, AdEventKind kind, const AdInfoRef& info) {
        // The load takes a share of the observer, so it stays alive through the call even if a
        // script replaces it meanwhile. The check and the calls must use this one copy.
        auto observer = home.interstitialAdObserver.load();
        if (!observer) return;
        if (kind == AdEventKind::Displayed) observer->onInterstitialAdShow(info);
        if (kind == AdEventKind::Clicked) observer->onInterstitialAdClicked(info);
        if (kind == AdEventKind::Hidden) observer->onInterstitialAdClose(info);
    }};

const HomeScreen::FullScreen HomeScreen::kRewarded = {
    "video", "Rewarded ad", "Rewarded ad", &HomeScreen::rewardedRetryAttempt,
    &HomeScreen::show_rewardedStatusText, &HomeScreen::LoadRewardedAd,
    [](HomeScreen& home, AdEventKind kind, const AdInfoRef& info) {
        // Taken once for the same reason as in kInterstitial. The "video" type above is what
        // analytics sees; the log lines say "Rewarded ad".
        auto observer = home.rewardedVideoAdObserver.load();
        if (!observer) return;
        if (kind == AdEventKind::Displayed) observer->onRewardedVideoAdPlayStart(info);
        if (kind == AdEventKind::Clicked) observer->onRewardedVideoAdPlayClicked(info);
        if (kind == AdEventKind::Hidden) observer->onRewardedVideoAdClosed(info);
        // The reward's label and amount are not passed on.
        if (kind == AdEventKind::ReceivedReward) observer->onReward(info);
    }};

// The callback captures the gate, not this, so it can still be called after the component is gone.
// The handler is a plain function pointer, so the lambdas passed in cannot capture anything and
// receive the component as an argument. The token is kept for OnDestroy.
void HomeScreen::Subscribe(AdFormat format, AdEventKind kind, AdHandler handler) {
    adTokens_.push_back(Mediation().Subscribe(format, kind, [gate = gate_, handler](const AdEvent& event) {
        // Shared, so handlers on several threads can run together, and held until the handler
        // returns, which is what makes OnDestroy wait for it.
        std::shared_lock lock(gate->mutex);
        if (gate->home) handler(*gate->home, event);
    }));
}

void HomeScreen::InitializeInterstitialAds() {
    // Subscribed before the first load, so a result that comes at once is not missed. Every kind
    // listed has a case in OnFullScreenEvent.
    for (AdEventKind kind : {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::DisplayFailed, AdEventKind::Displayed,
                             AdEventKind::Clicked, AdEventKind::Hidden, AdEventKind::RevenuePaid})
        Subscribe(AdFormat::Interstitial, kind, [](HomeScreen& home, const AdEvent& event) { home.OnFullScreenEvent(kInterstitial, event); });
    LoadInterstitial();
}

void HomeScreen::InitializeRewardedAds() {
    // The interstitial's list plus ReceivedReward.
    for (AdEventKind kind : {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::DisplayFailed, AdEventKind::Displayed,
                             AdEventKind::Clicked, AdEventKind::Hidden, AdEventKind::ReceivedReward, AdEventKind::RevenuePaid})
        Subscribe(AdFormat::Rewarded, kind, [](HomeScreen& home, const AdEvent& event) { home.OnFullScreenEvent(kRewarded, event); });
    LoadRewardedAd();
}

void HomeScreen::InitializeBannerAds() {
    for (AdEventKind kind : {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::Clicked, AdEventKind::RevenuePaid,
                             AdEventKind::Collapsed, AdEventKind::Expanded})
        Subscribe(AdFormat::Banner, kind, [](HomeScreen& home, const AdEvent& event) { home.OnBannerEvent(event); });
    // Created after the subscriptions, so its first load result is heard. Nothing here shows the
    // banner; that waits for showBanner or ToggleBanner. The "request" event below stands for this
    // creation.
    Mediation().CreateBanner(BannerAdUnitId, services::BannerPosition::BottomCenter);
    Mediation().SetBannerBackgroundColor(BannerAdUnitId, engine::Color{0, 0, 0, 1});
    ad_logCustomEvent("banner", "request", nullptr, BannerAdUnitId);
}

// Runs under the gate's shared lock on the thread that raised the event. Log lines, analytics and
// observer calls happen right here, while status texts and the delayed reload go through
// OnMainThread.
void HomeScreen::OnFullScreenEvent(const FullScreen& p, const AdEvent& event) {
    const std::string name = p.name;
    const std::string adName = p.adName;
    switch (event.kind) {
        // A successful load ends a run of failures: the counter returns to 0, so the next failure
        // waits 2 seconds again.
        case AdEventKind::Loaded:
            OnMainThread([show = p.show](HomeScreen& home) { (home.*show)("Loaded"); });
            DebugLog::Log(name + " loaded");
            (this->*p.counter).store(0);
            ad_logCustomEvent(p.type, "loaded", event.info, "");
            break;
        case AdEventKind::LoadFailed: {
            // The counter and the delay first, then the status, the log line and the delayed reload.
            const int delay = BackoffSeconds((this->*p.counter).fetch_add(1) + 1);
            // On the third failure in a row fetch_add returns 2, the attempt is 3 and the delay is
            // 8 seconds. From the sixth failure on it stays at 64.
            const std::string status = "Load failed: " + CodeOf(event) + "\nRetrying in " + std::to_string(delay) + "s...";
            OnMainThread([show = p.show, status](HomeScreen& home) { (home.*show)(status); });
            DebugLog::Log(name + " failed to load with error code: " + CodeOf(event));
            // Sent after the status step, so it also runs after it. The delay counts from when
            // this step runs, not from when the failure was reported.
            OnMainThread([load = p.load, delay](HomeScreen& home) {
                home.Invoke([&home, load] { (home.*load)(); }, static_cast<float>(delay));
            });
            break;
        }
        case AdEventKind::DisplayFailed:
            // Unlike a failed load, this reloads at once and leaves the retry counter alone. The
            // only analytics event is the new load's "request".
            DebugLog::Log(name + " failed to display with error code: " + CodeOf(event));
            (this->*p.load)();
            break;
        case AdEventKind::Displayed:
        case AdEventKind::Clicked:
        case AdEventKind::ReceivedReward: {
            // Whatever is neither displayed nor clicked is the reward here. For a rewarded ad that
            // logs "Rewarded ad received reward", sends "rewarded" and ends in onReward. Only the
            // rewarded placement subscribes to that kind.
            const bool displayed = event.kind == AdEventKind::Displayed;
            const bool clicked = event.kind == AdEventKind::Clicked;
            DebugLog::Log(clicked ? adName + " clicked" : displayed ? adName + " displayed" : name + " received reward");
            ad_logCustomEvent(p.type, displayed ? "impression" : clicked ? "click" : "rewarded", event.info, "");
            p.notify(*this, event.kind, event.info);
            break;
        }
        case AdEventKind::Hidden:
            DebugLog::Log(name + " dismissed");
            (this->*p.load)();  // its "request" event goes before the "close"
            ad_logCustomEvent(p.type, "close", event.info, "");
            // The observer hears of the close last, when the next ad has already been requested.
            p.notify(*this, event.kind, event.info);
            break;
        case AdEventKind::RevenuePaid:
            DebugLog::Log(name + " revenue paid");
            // Without ad information there is nothing to record as revenue, but the analytics
            // event is still sent.
            if (event.info) TrackAdRevenue(p.type, *event.info);
            ad_logCustomEvent(p.type, "revenue", event.info, "");
            break;
        default: break;
    }
}

// Simpler than the full-screen handler: it writes no panel text and keeps no retry count. Only
// clicks, collapses and expansions reach the observer.
void HomeScreen::OnBannerEvent(const AdEvent& event) {
    const std::string type = "banner";
    // Read at the moment of use, so a case calls the observer set at that time; the local in each
    // if keeps it alive for the call.
    auto observer = [this] { return bannerObserver.load(); };
    switch (event.kind) {
        case AdEventKind::Loaded:
            DebugLog::Log("Banner ad loaded");
            ad_logCustomEvent(type, "loaded", event.info, "");
            break;
        case AdEventKind::LoadFailed:
            // Only logged: no analytics event is sent and no reload is asked for here.
            DebugLog::Log("Banner ad failed to load with error code: " + CodeOf(event));
            break;
        case AdEventKind::Clicked:
            DebugLog::Log("Banner ad clicked");
            ad_logCustomEvent(type, "click", event.info, "");
            if (auto o = observer()) o->onBannerClicked(event.info);
            break;
        case AdEventKind::RevenuePaid:
            DebugLog::Log("Banner ad revenue paid");
            if (event.info) TrackAdRevenue(type, *event.info);
            ad_logCustomEvent(type, "revenue", event.info, "");
            break;
        // Collapsing and expanding play the part that hiding and displaying have for full-screen
        // ads: they send "close" and "impression" and call onBannerClose and onBannerShow.
        case AdEventKind::Collapsed:
            DebugLog::Log("Banner ad Collapsed");
            ad_logCustomEvent(type, "close", event.info, "");
            if (auto o = observer()) o->onBannerClose(event.info);
            break;
        case AdEventKind::Expanded:
            DebugLog::Log("Banner ad Expanded");
            ad_logCustomEvent(type, "impression", event.info, "");
            if (auto o = observer()) o->onBannerShow(event.info);
            break;
        default: break;
    }
}

}  // namespace MySdk
