// HomeScreen's ad placements as the mediation SDK's events, the scripts' observers and the panel
// see them, with the SDK raising on the main thread and on its own.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/text/Text.h"
#include "tests/sdk/SdkFixture.h"

namespace sdktest {
namespace {

using MySdk::HomeScreen;
using services::AdEvent;
using services::AdEventKind;
using services::AdFormat;
using services::AdMediation;
using services::Attribution;
using Texts = std::vector<std::string>;

// One raised event with what it should leave behind in the status text, console, analytics,
// mediation calls and scripts. The lists are compared whole and in order, so an extra log line or
// call fails the case as surely as a missing one.
struct EventCase {
    const char* name;
    AdFormat format;
    AdEventKind kind;
    // Check ignores this for banners, which have no status text here.
    const char* status;  // after the drain; nullptr: the text is left as it was
    Texts logs;
    // Written as "type/action@unit", the form that Actions builds.
    Texts actions;
    Texts calls;
    // The observer calls as "tag:unit", joined by spaces. Empty means that no script function ran.
    const char* seen;
    bool revenue = false;
};

// Start builds a screen and clears away its start-up traffic, a test then raises events and calls
// Settle, and the readers below report what came after the last Clear. Tests that build more than
// one screen must reset the statics and destroy the old screen themselves.
class AdPlacements : public SdkFixture {
protected:
    AdPlacements() {
        AddDrainer();
        // Stored settings outlive a test, so they are wiped on both sides: nothing from an earlier
        // test is read here, and nothing written here reaches a later one.
        engine::StoredSettings::DeleteAll();
    }
    ~AdPlacements() override {
        engine::StoredSettings::DeleteAll();
        // Backoff stops game time. Setting it back here covers a test that ends before it does so
        // itself.
        host.World().GetClock().SetTimeScale(1);
    }

    // A started HomeScreen with both status texts and the three observers' Lua functions.
    HomeScreen& Start(bool eventsOnMain = true) {
        // Chosen before the component exists, so that the start-up events already arrive on the
        // wanted thread.
        Ads().SetEventsOnMainThread(eventsOnMain);
        engine::SceneObject* object = host.World().CreateObject("Home");
        home_ = object->AddComponent<HomeScreen>();
        // The ids and texts only have to be in place before the first frame in Settle below, as
        // the component's start-up, which uses the ids for its loads, does not run inside
        // AddComponent.
        home_->InterstitialAdUnitId = "inter-1";
        home_->RewardedAdUnitId = "reward-1";
        home_->BannerAdUnitId = "banner-1";
        home_->MRecAdUnitId = "mrec-1";
        home_->eventToken_adjust2bi_common_event = "tok";
        home_->interstitialStatusText = host.World().CreateObject("InterStatus")->AddComponent<engine::Text>();
        home_->rewardedStatusText = host.World().CreateObject("RewardStatus")->AddComponent<engine::Text>();
        // Start, the initialised event, its steps at a drain, then the start-up loads' answers.
        Settle(6);
        // Each observer function appends "tag:unit" to the global seen. It looks the global up on
        // each call, so the new table that Clear assigns is picked up without building the
        // observers again. Interstitials and banners share tags such as show and close, and the
        // unit id tells them apart.
        Run("seen = {} "
            "local function on(tag) return function(a) seen[#seen + 1] = tag .. ':' .. a.adUnitId end end "
            "local i = MySdk.InterstitialAdCallBack.New() "
            "i.OnInterstitialAdShow_Lua = on('show') i.OnInterstitialAdClicked_Lua = on('click') i.OnInterstitialAdClose_Lua = on('close') "
            "local r = MySdk.RewardedVideoAdCallBack.New() "
            "r.OnRewardedVideoAdPlayStart_Lua = on('start') r.OnRewardedVideoAdPlayClicked_Lua = on('click') "
            "r.OnRewardedVideoAdClosed_Lua = on('closed') r.OnReward_Lua = on('reward') "
            "local b = MySdk.BannerCallBack.New() "
            "b.OnBannerShow_Lua = on('show') b.OnBannerClicked_Lua = on('click') b.OnBannerClose_Lua = on('close') "
            "HomeScreen.Instanse.interstitialAdObserver = i HomeScreen.Instanse.rewardedVideoAdObserver = r "
            "HomeScreen.Instanse.bannerObserver = b");
        // The start-up requests and loads are dropped, so a test sees only what it causes itself.
        Clear();
        return *home_;
    }
    // Sets the zero point for the readers. The lists of tracked events and revenues are not
    // emptied: their present sizes are kept, and Actions and Revenues skip that many entries.
    void Clear() {
        Ads().ClearCalls();
        Sdk().ClearCalls();
        events_ = Sdk().TrackedEvents().size();
        revenues_ = Sdk().TrackedRevenues().size();
        host.Console().Clear();
        Run("seen = {}");
    }
    Attribution& Sdk() { return Attribution::Of(host.World()); }
    AdMediation& Ads() { return AdMediation::Of(host.World()); }
    // Both services are flushed before each step, so that what they deliver can be handled in the
    // frame that follows. One round is not enough, as handling an event can start a load whose
    // answer needs another flush and another frame.
    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            Ads().Flush();
            Sdk().Flush();
            host.Step();
        }
    }
    // "type/action" of each common ad event since Clear, with the unit it names.
    Texts Actions() {
        Texts out;
        const auto events = Sdk().TrackedEvents();
        for (std::size_t i = events_; i < events.size(); ++i) {
            // The first callback parameter holds the whole event as JSON, with the fields under
            // value.properties. Each event tracked since Clear must have this shape, or reading it
            // fails the test.
            const auto json = nlohmann::json::parse(events[i].callbackParameters.at(0).second);
            const auto& p = json["value"]["properties"];
            out.push_back(p["type"].get<std::string>() + "/" + p["action"].get<std::string>() + "@" +
                          p["mediation_id"].get<std::string>());
        }
        return out;
    }
    std::vector<services::AdRevenue> Revenues() {
        const auto all = Sdk().TrackedRevenues();
        // Copies the tail that starts at the size Clear noted. The result is empty when nothing
        // was recorded since.
        return {all.begin() + static_cast<std::ptrdiff_t>(revenues_), all.end()};
    }
    std::string Seen() { return Eval<std::string>("table.concat(seen, ' ')"); }
    // Read through the Lua global rather than home_, so this also checks that the scripts reach
    // the current screen and its text fields.
    std::string Status(bool interstitial) {
        return Eval<std::string>(std::string("HomeScreen.Instanse.") + (interstitial ? "interstitial" : "rewarded") +
                                 "StatusText.text");
    }
    // Info level only. The screen's failure messages are expected here as well, so logging them at
    // another level would fail the failure cases.
    Texts Logs() { return host.Console().Texts(engine::LogLevel::Info); }

    void Check(const std::vector<EventCase>& cases);

    HomeScreen* home_ = nullptr;
    // How many tracked events and revenues to skip. They start at 0, so a test that never calls
    // Clear sees everything from the beginning.
    std::size_t events_ = 0, revenues_ = 0;
};

// Builds the screen by hand because Start would clear the very calls and events that this test
// examines.
TEST_F(AdPlacements, SetUp) {
    HomeScreen::ResetStatics();
    Ads().ClearCalls();
    engine::SceneObject* object = host.World().CreateObject("Home");
    auto& home = *object->AddComponent<HomeScreen>();
    home.InterstitialAdUnitId = "i";
    home.RewardedAdUnitId = "r";
    home.BannerAdUnitId = "b";
    Settle();
    const Texts calls = Ads().Calls();
    // The order matters: the screen subscribes before it initialises, so the initialised event
    // cannot be missed, and the loads follow that event.
    const Texts expected = {"SubscribeInitialized()", "SetSdkKey()", "Initialize()", "LoadInterstitial(i)", "LoadRewardedAd(r)",
                            "CreateBanner(b, BottomCenter)", "SetBannerBackgroundColor(b, 0, 0, 0, 1)"};
    EXPECT_EQ(calls, expected);
    // Creating the banner does not show it. It stays hidden until something calls ShowBanner.
    EXPECT_FALSE(Ads().IsBannerShown("b"));
    const Texts actions = Actions();
    // At least three, because the answers to the loads may already have added events of their own.
    // It is fatal because the next check reads the first three.
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ(Texts(actions.begin(), actions.begin() + 3), (Texts{"interstitial/request@i", "video/request@r", "banner/request@b"}));
    // The screen starts without observers: scripts have to supply them, and events before that
    // must manage with none.
    EXPECT_EQ(Eval<std::string>("HomeScreen.Instanse.interstitialAdObserver == nil and 'none' or 'set'"), "none");
}

// A reload after a display failure or a close fails in these cases ("Other"), so it ends the table.
constexpr const char* kRetry = "Load failed: Other\nRetrying in 2s...";

// Each case on a fresh HomeScreen, the SDK raising on the main thread and then on its own.
void AdPlacements::Check(const std::vector<EventCase>& cases) {
    for (bool onMain : {true, false}) {
        for (const EventCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onMain ? " main" : " sdk thread"));
            HomeScreen::ResetStatics();
            // Work still queued by the previous case would otherwise run against this case's
            // screen.
            engine::MainThreadDispatcher::Clear();
            // Load outcomes stay set between cases, and the last case left one unit failing. No
            // outcome means success, so the start-up loads of the new screen succeed.
            for (const char* unit : {"inter-1", "reward-1", "banner-1"}) Ads().SetLoadOutcome(unit, std::nullopt);
            HomeScreen& home = Start(onMain);
            const std::string unit = c.format == AdFormat::Interstitial ? "inter-1" : c.format == AdFormat::Rewarded ? "reward-1" : "banner-1";
            // Loads from here on fail, so a reload does not raise more events.
            Ads().SetLoadOutcome(unit, "Other");
            // Comes after Start and the new outcome, so the lists hold only the raised event and
            // its results.
            Clear();
            // A marker in both texts makes "left as it was" something that can be checked. It is
            // written after start-up, which sets texts of its own.
            home.show_interstitialStatusText("before");
            home.show_rewardedStatusText("before");
            AdEvent event{c.format, c.kind, unit, nullptr, std::nullopt, std::nullopt};
            // A failed load has no ad to describe, so its info stays null and the handler must do
            // without it. A failed display carries both the info and an error.
            if (c.kind != AdEventKind::LoadFailed) {
                auto info = std::make_shared<services::AdInfo>();
                info->adUnitId = unit;
                info->networkName = "net";
                info->networkPlacement = "place";
                info->revenue = 0.5;
                event.info = info;
            }
            if (c.kind == AdEventKind::LoadFailed || c.kind == AdEventKind::DisplayFailed) event.error = services::AdError{"NoFill", ""};
            if (c.kind == AdEventKind::ReceivedReward) event.reward = services::AdReward{"coins", 5};
            Ads().Raise(event);
            // Long enough for a display failure to be handled, the reload to be asked for and its
            // failure to be shown. The retry after 2 s must not happen within these frames, as the
            // tables expect a single load.
            Settle();
            const bool inter = c.format == AdFormat::Interstitial;
            // Only one text is read: the interstitial one for interstitials, otherwise the
            // rewarded one. For banner events this proves that the rewarded text is untouched.
            EXPECT_EQ(Status(inter), c.status && c.format != AdFormat::Banner ? c.status : "before");
            EXPECT_EQ(Logs(), c.logs);
            EXPECT_EQ(Actions(), c.actions);
            EXPECT_EQ(Ads().Calls(), c.calls);
            EXPECT_EQ(Seen(), c.seen);
            const auto revenues = Revenues();
            // Fatal, as the lines below index the first record. A failure leaves Check at once, so
            // the remaining cases of the table do not run.
            ASSERT_EQ(revenues.size(), c.revenue ? 1u : 0u);
            if (c.revenue) {
                EXPECT_EQ(revenues[0].adUnit, unit);
                EXPECT_EQ(revenues[0].currency, "USD");
                // Just the count here. The Revenue test compares the seven pairs themselves.
                EXPECT_EQ(revenues[0].callbackParameters.size(), 7u);
            }
            // Destroyed before the next case builds its own, or two screens would answer the same
            // events.
            host.World().DestroyImmediate(&home.GetSceneObject());
        }
    }
}

// A failed load reports nothing to analytics and only schedules a retry, while a failed display or
// a close reloads at once. For Hidden, the reload's request is tracked before the close, and the
// expected order relies on that. A failed display does not reach the observer.
TEST_F(AdPlacements, InterstitialEvents) {
    Check({
        {"InterLoaded", AdFormat::Interstitial, AdEventKind::Loaded, "Loaded", {"Interstitial loaded"}, {"interstitial/loaded@inter-1"}, {}, ""},
        {"InterLoadFailed", AdFormat::Interstitial, AdEventKind::LoadFailed, "Load failed: NoFill\nRetrying in 2s...",
         {"Interstitial failed to load with error code: NoFill"}, {}, {}, ""},
        {"InterDisplayFailed", AdFormat::Interstitial, AdEventKind::DisplayFailed, kRetry,
         {"Interstitial failed to display with error code: NoFill", "Interstitial failed to load with error code: Other"}, {"interstitial/request@inter-1"}, {"LoadInterstitial(inter-1)"}, ""},
        {"InterDisplayed", AdFormat::Interstitial, AdEventKind::Displayed, nullptr, {"Interstitial ad displayed"},
         {"interstitial/impression@inter-1"}, {}, "show:inter-1"},
        {"InterClicked", AdFormat::Interstitial, AdEventKind::Clicked, nullptr, {"Interstitial ad clicked"},
         {"interstitial/click@inter-1"}, {}, "click:inter-1"},
        {"InterHidden", AdFormat::Interstitial, AdEventKind::Hidden, kRetry,
         {"Interstitial dismissed", "Interstitial failed to load with error code: Other"},
         {"interstitial/request@inter-1", "interstitial/close@inter-1"}, {"LoadInterstitial(inter-1)"}, "close:inter-1"},
        {"InterRevenue", AdFormat::Interstitial, AdEventKind::RevenuePaid, nullptr, {"Interstitial revenue paid"},
         {"interstitial/revenue@inter-1"}, {}, "", true},
    });
}

// Analytics calls this format "video", and the observer's tags are start and closed instead of
// show and close. The reward is an event of its own: it neither reloads nor changes the text, and
// only Hidden brings the next load.
TEST_F(AdPlacements, RewardedEvents) {
    Check({
        {"RewardLoaded", AdFormat::Rewarded, AdEventKind::Loaded, "Loaded", {"Rewarded ad loaded"}, {"video/loaded@reward-1"}, {}, ""},
        {"RewardLoadFailed", AdFormat::Rewarded, AdEventKind::LoadFailed, "Load failed: NoFill\nRetrying in 2s...",
         {"Rewarded ad failed to load with error code: NoFill"}, {}, {}, ""},
        {"RewardDisplayFailed", AdFormat::Rewarded, AdEventKind::DisplayFailed, kRetry,
         {"Rewarded ad failed to display with error code: NoFill", "Rewarded ad failed to load with error code: Other"}, {"video/request@reward-1"}, {"LoadRewardedAd(reward-1)"}, ""},
        {"RewardDisplayed", AdFormat::Rewarded, AdEventKind::Displayed, nullptr, {"Rewarded ad displayed"},
         {"video/impression@reward-1"}, {}, "start:reward-1"},
        {"RewardClicked", AdFormat::Rewarded, AdEventKind::Clicked, nullptr, {"Rewarded ad clicked"}, {"video/click@reward-1"}, {},
         "click:reward-1"},
        {"RewardHidden", AdFormat::Rewarded, AdEventKind::Hidden, kRetry,
         {"Rewarded ad dismissed", "Rewarded ad failed to load with error code: Other"},
         {"video/request@reward-1", "video/close@reward-1"}, {"LoadRewardedAd(reward-1)"}, "closed:reward-1"},
        {"RewardReward", AdFormat::Rewarded, AdEventKind::ReceivedReward, nullptr, {"Rewarded ad received reward"},
         {"video/rewarded@reward-1"}, {}, "reward:reward-1"},
        {"RewardRevenue", AdFormat::Rewarded, AdEventKind::RevenuePaid, nullptr, {"Rewarded ad revenue paid"}, {"video/revenue@reward-1"},
         {}, "", true},
    });
}

// The screen does not reload or retry a banner, so no row expects a mediation call, not even after
// a failed load. Expanded is tracked as an impression and reaches the observer as show, while
// Collapsed is tracked as a close.
TEST_F(AdPlacements, BannerEvents) {
    Check({
        {"BannerLoaded", AdFormat::Banner, AdEventKind::Loaded, nullptr, {"Banner ad loaded"}, {"banner/loaded@banner-1"}, {}, ""},
        {"BannerLoadFailed", AdFormat::Banner, AdEventKind::LoadFailed, nullptr, {"Banner ad failed to load with error code: NoFill"},
         {}, {}, ""},
        {"BannerClicked", AdFormat::Banner, AdEventKind::Clicked, nullptr, {"Banner ad clicked"}, {"banner/click@banner-1"}, {},
         "click:banner-1"},
        {"BannerRevenue", AdFormat::Banner, AdEventKind::RevenuePaid, nullptr, {"Banner ad revenue paid"}, {"banner/revenue@banner-1"},
         {}, "", true},
        {"BannerCollapsed", AdFormat::Banner, AdEventKind::Collapsed, nullptr, {"Banner ad Collapsed"}, {"banner/close@banner-1"}, {},
         "close:banner-1"},
        {"BannerExpanded", AdFormat::Banner, AdEventKind::Expanded, nullptr, {"Banner ad Expanded"}, {"banner/impression@banner-1"},
         {}, "show:banner-1"},
    
    });
}

TEST_F(AdPlacements, Backoff) {
    for (bool onMain : {true, false}) {
        SCOPED_TRACE(onMain ? "main" : "sdk thread");
        HomeScreen::ResetStatics();
        engine::MainThreadDispatcher::Clear();
        // Set before Start, so the first load of the new screen already fails and the wait of 2 s
        // is running when the loop begins.
        Ads().SetLoadOutcome("inter-1", "NoFill");
        HomeScreen& home = Start(onMain);
        // The start-up load has failed once: 2 s. Then each reload fails again.
        for (int delay : {2, 4, 8, 16, 32, 64, 64}) {
            SCOPED_TRACE(delay);
            // The wait doubles with each failure from 2 s up to 64 s. The second 64 in the list
            // proves the ceiling, as one more doubling would give 128.
            EXPECT_EQ(Status(true), "Load failed: NoFill\nRetrying in " + std::to_string(delay) + "s...");
            Ads().ClearCalls();
            // Half-second steps up to one second short of the wait: for 4 s that is 6 steps, or 3
            // s, and no load may have been asked for. The spare second allows for the frames
            // Settle has already used up.
            host.Step(0.5f, 2 * delay - 2);
            EXPECT_TRUE(Ads().Calls().empty());
            // Another 1.5 s passes the end of the wait, at 4.5 s in the same example. Exactly one
            // load must follow.
            host.Step(0.5f, 3);
            EXPECT_EQ(Ads().Calls(), Texts{"LoadInterstitial(inter-1)"});
            Settle();
        }
        // Game time held still holds the reload back.
        host.World().GetClock().SetTimeScale(0);
        Ads().ClearCalls();
        // A hundred seconds of frames, well beyond the 64 s wait, with the time scale at 0. A
        // retry timed by real time would fire here.
        host.Step(1.0f, 100);
        EXPECT_TRUE(Ads().Calls().empty());
        host.World().GetClock().SetTimeScale(1);
        // A success starts over at 2 s.
        Ads().SetLoadOutcome("inter-1", std::nullopt);
        // 65 s is enough to finish the 64 s wait that was on hold. The load now succeeds, since
        // the outcome was changed first.
        host.Step(1.0f, 65);
        Settle();
        EXPECT_EQ(Status(true), "Loaded");
        // The attempt counter must return to 0, because the next wait is worked out from it. The
        // failure after the close below checks the same thing through the text.
        EXPECT_EQ(home.interstitialRetryAttempt.load(), 0);
        // Has to precede the close, since closing the ad triggers the reload that is meant to
        // fail.
        Ads().SetLoadOutcome("inter-1", "NoFill");
        home.ShowInterstitial();  // ready: shown, then closed by the user, which reloads
        Ads().Close(AdFormat::Interstitial, "inter-1");
        Settle();
        EXPECT_EQ(Status(true), "Load failed: NoFill\nRetrying in 2s...");
        host.World().DestroyImmediate(&home.GetSceneObject());
    }
}

TEST_F(AdPlacements, Revenue) {
    // A German device writes a decimal comma, which tells the two copies of the revenue apart. It
    // is set before Start so that the screen runs under it from the beginning.
    UseProfile(R"({"culture": "de-DE"})");
    Start();
    // The same amount goes out twice: to analytics with a point whatever the device, and in the
    // revenue record's parameters in the device's own format. So 0.000123 is "0.000123" in one and
    // "0,000123" in the other.
    struct Case {
        const char* name;
        double revenue;
        const char* analytics;            // the common ad event's "revenue"
        // Empty for the NaN case: the record is still sent, with its currency and network, but
        // with no amount.
        std::optional<double> recorded;   // the revenue record's revenue
        const char* parameter;            // and its "revenue" parameter, in the device's format
    };
    // A revenue that is not a finite number is none: "" in both copies, no revenue recorded.
    const Case cases[] = {
        {"Small", 0.000123, "0.000123", 0.000123, "0,000123"},
        {"None", std::numeric_limits<double>::quiet_NaN(), "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        auto info = std::make_shared<services::AdInfo>();
        info->adUnitId = "inter-1";
        info->networkName = "net";
        info->networkPlacement = "place";
        info->placement = "menu";
        info->revenue = c.revenue;
        Ads().Raise({AdFormat::Interstitial, AdEventKind::RevenuePaid, "inter-1", info, std::nullopt, std::nullopt});
        Settle();
        const auto events = Sdk().TrackedEvents();
        // Fatal because back() on an empty list is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().eventToken, "tok");
        // Compared as raw text, which fixes the order of the keys and the revenue being a quoted
        // string rather than a JSON number. With no amount it is an empty string, and the key
        // stays.
        EXPECT_EQ(events.back().callbackParameters.at(0).second,
                  R"({"name":"quobrel_common_event","value":{"event_name":"common_ad_event","properties":{"action":"revenue",)"
                  R"("type":"interstitial","mediation":"max","mediation_id":"inter-1","network":"net","network_id":"place",)"
                  R"("revenue":")" + std::string(c.analytics) + R"("}}})");
        const auto revenues = Revenues();
        ASSERT_EQ(revenues.size(), 1u);
        EXPECT_EQ(revenues[0].source, services::kMediationRevenueSource);
        EXPECT_EQ(revenues[0].revenue, c.recorded);
        EXPECT_EQ(revenues[0].currency, "USD");
        EXPECT_EQ(revenues[0].network, "net");
        EXPECT_EQ(revenues[0].adUnit, "inter-1");
        // Two different placements are in play: this field takes the ad's own placement, "menu",
        // while network_id below carries the network's, "place".
        EXPECT_EQ(revenues[0].placement, "menu");
        // The pairs are compared in order, so a reordering in the screen fails here as well. The
        // currency is found only in this copy, not in the analytics event.
        const services::TextPairs expected = {{"type", "interstitial"}, {"mediation", "max"}, {"mediation_id", "inter-1"},
                                              {"network", "net"},       {"network_id", "place"}, {"revenue", c.parameter},
                                              {"currency", "USD"}};
        EXPECT_EQ(revenues[0].callbackParameters, expected);
    }
}

TEST_F(AdPlacements, DestroyedWhileTheSdkThreadRaises) {
    HomeScreen& home = Start(false);
    auto info = std::make_shared<services::AdInfo>();
    info->adUnitId = "banner-1";
    // Enough clicks that some are likely still on their way from the SDK's thread when the screen
    // is destroyed on the next line. Nothing waits for them first, which is the point of the test.
    for (int i = 0; i < 200; ++i) Ads().Raise({AdFormat::Banner, AdEventKind::Clicked, "banner-1", info, std::nullopt, std::nullopt});
    host.World().DestroyImmediate(&home.GetSceneObject());
    // Lets the remaining clicks come through with the screen gone. They must not touch the
    // destroyed object.
    Ads().Flush();
    Settle();
    // Taken as a baseline and not compared with 200, since the number handled before the
    // destruction depends on timing. Only the click raised afterwards is certain to find no
    // screen, and it must add nothing.
    const std::size_t sent = Sdk().TrackedEvents().size();
    Ads().Raise({AdFormat::Banner, AdEventKind::Clicked, "banner-1", info, std::nullopt, std::nullopt});
    Settle();
    EXPECT_EQ(Sdk().TrackedEvents().size(), sent);
}

TEST_F(AdPlacements, ShowAndToggles) {
    HomeScreen& home = Start();
    // Ready without further work, because the load made in Start succeeded.
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse:IsRewardedAdReady()"));
    Run("HomeScreen.Instanse:ShowRewardedAd()");
    // Read before any frame runs, so the text must change within the call itself. The same goes
    // for "Loading..." further down.
    EXPECT_EQ(Status(false), "Showing");
    EXPECT_EQ(Ads().Calls(), Texts{"ShowRewardedAd(reward-1, , )"});
    // Showing uses up the loaded ad, and these frames do not load another: that waits for the
    // close, which is never raised here.
    Settle();
    // Nothing loaded now: no show, a request and a load.
    Clear();
    EXPECT_FALSE(Eval<bool>("HomeScreen.Instanse:IsRewardedAdReady()"));
    // With no ad ready, the same call turns into a request and a load. The ad is not shown once
    // that load succeeds: the text ends at "Loaded".
    Run("HomeScreen.Instanse:ShowRewardedAd()");
    EXPECT_EQ(Ads().Calls(), Texts{"LoadRewardedAd(reward-1)"});
    EXPECT_EQ(Actions(), Texts{"video/request@reward-1"});
    EXPECT_EQ(Status(false), "Loading...");
    Settle();
    EXPECT_EQ(Status(false), "Loaded");
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse:IsInterstitialReady()"));

    Ads().ClearCalls();
    // A toggle flips the state the screen keeps, so a pair of calls gives one show and one hide.
    // The banner starts hidden, which makes its first toggle a show.
    home.ToggleMRec();
    EXPECT_TRUE(Ads().IsMRecShown("mrec-1"));
    home.ToggleMRec();
    home.ToggleBanner();
    EXPECT_TRUE(Ads().IsBannerShown("banner-1"));
    home.ToggleBanner();
    // The scripts' own way to the banner, which must end in the same mediation calls as the
    // toggle.
    Run("HomeScreen.Instanse:showBanner() HomeScreen.Instanse:closeBanner()");
    EXPECT_EQ(Ads().Calls(), (Texts{"ShowMRec(mrec-1)", "HideMRec(mrec-1)", "ShowBanner(banner-1)", "HideBanner(banner-1)",
                                    "ShowBanner(banner-1)", "HideBanner(banner-1)"}));
    Settle();
    // Showing and hiding on request tells the observers nothing. They hear only of events that the
    // SDK raises.
    EXPECT_EQ(Seen(), "");
}

// Needs no world or fixture, as the culture is passed by name.
TEST(RealFormat, GeneralForm) {
    struct Case {
        double value;
        const char* invariant;
        const char* german;
    };
    // Plain digits with no grouping, so 1234567.25 keeps its seven digits together. Very small and
    // very large values switch to an exponent of at least two digits: 1e-7 is "1E-07", while
    // 0.000123 stays plain. The culture changes only the decimal mark, so a value without one,
    // such as "1E-07", reads the same in German.
    const Case cases[] = {
        {0.000123, "0.000123", "0,000123"}, {0.0015, "0.0015", "0,0015"}, {1.0, "1", "1"},          {-2.5, "-2.5", "-2,5"},
        {1234567.25, "1234567.25", "1234567,25"}, {0.1, "0.1", "0,1"},   {1e-7, "1E-07", "1E-07"}, {1.5e20, "1.5E+20", "1,5E+20"},
        {0, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invariant);
        EXPECT_EQ(engine::Culture::FormatRealInvariant(c.value), c.invariant);
        EXPECT_EQ(engine::Culture::FormatReal(c.value, "de-DE"), c.german);
        EXPECT_EQ(engine::Culture::FormatReal(c.value, "en-US"), c.invariant);
    }
}

}  // namespace
}  // namespace sdktest
