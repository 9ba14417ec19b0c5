// The ad mediation and attribution stand-ins: when and on which thread they answer, what tests
// script, and that nothing arrives once they are stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/MainThreadDispatcher.h"
#include "platform/engine/core/World.h"
#include "platform/services/attribution/Attribution.h"
#include "platform/services/mediation/AdMediation.h"

namespace {

using services::AdEvent;
using services::AdEventKind;
using services::AdFormat;
using services::AdMediation;
using services::Attribution;

class StandIns : public testing::Test {
protected:
    StandIns() { engine::MainThreadDispatcher::Clear(); }
    ~StandIns() override {
        engine::MainThreadDispatcher::Clear();
        engine::DeviceProfile::ResetCurrent();
    }

    // One frame, then the drain a scene's drainer does.
    void Frame() {
        world.Step(1.0f / 60);
        engine::MainThreadDispatcher::Drain();
    }
    // Lets the SDK's thread finish, then drains.
    void Settle() {
        AdMediation::Of(world).Flush();
        engine::MainThreadDispatcher::Drain();
    }
    // Records every event of the formats' kinds as "<kind> <unit> <thread>".
    void Watch(AdFormat format, std::initializer_list<AdEventKind> kinds) {
        for (AdEventKind kind : kinds) {
            AdMediation::Of(world).Subscribe(format, kind, [this, kind](const AdEvent& event) {
                std::lock_guard lock(mutex);
                std::string text = std::to_string(static_cast<int>(kind)) + " " + event.adUnitId;
                if (event.error) text += " " + event.error->code;
                if (event.info) text += " " + event.info->format;
                text += std::this_thread::get_id() == main ? " main" : " sdk";
                seen.push_back(text);
            });
        }
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex);
        return std::exchange(seen, {});
    }

    std::thread::id main = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> seen;
    engine::World world;
};

constexpr int kLoaded = static_cast<int>(AdEventKind::Loaded);

TEST_F(StandIns, InitialisesAfterItsFramesOnTheMainThread) {
    engine::DeviceProfile profile;
    profile.Set("mediationInitFrames", 3);
    engine::DeviceProfile::SetCurrent(profile);
    AdMediation& ads = AdMediation::Of(world);
    int frameSeen = -1;
    ads.OnInitialized([&] { frameSeen = static_cast<int>(world.GetClock().frameCount()); });
    ads.SetSdkKey("key-1");
    ads.Initialize();
    Frame();
    Frame();
    EXPECT_EQ(frameSeen, -1);
    EXPECT_FALSE(ads.IsInitialized());
    Frame();
    EXPECT_EQ(frameSeen, 3);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"SubscribeInitialized()", "SetSdkKey(key-1)", "Initialize()"}));
}

TEST_F(StandIns, LoadsShowsAndFailsAsScripted) {
    AdMediation& ads = AdMediation::Of(world);
    Watch(AdFormat::Interstitial, {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::DisplayFailed,
                                   AdEventKind::Displayed, AdEventKind::RevenuePaid});
    ads.SetLoadOutcome("bad", "NoFill");
    ads.LoadInterstitial("good");
    ads.LoadInterstitial("bad");
    ads.Flush();
    EXPECT_TRUE(Seen().empty()) << "main-thread events wait for the drain";
    EXPECT_TRUE(ads.IsInterstitialReady("good"));
    EXPECT_FALSE(ads.IsInterstitialReady("bad"));
    Settle();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"0 good INTER main", "1 bad NoFill main"}));
    ads.ShowInterstitial("good", "level-end");
    ads.ShowInterstitial("good");
    Settle();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"3 good INTER main", "6 good INTER main", "2 good AdNotReady INTER main"}));
    EXPECT_FALSE(ads.IsInterstitialReady("good"));
}

TEST_F(StandIns, EventsOnTheSdkThreadWhenAsked) {
    AdMediation& ads = AdMediation::Of(world);
    ads.SetEventsOnMainThread(false);
    Watch(AdFormat::Rewarded, {AdEventKind::Loaded, AdEventKind::ReceivedReward, AdEventKind::Hidden});
    Watch(AdFormat::Banner, {AdEventKind::Loaded, AdEventKind::Expanded});
    ads.LoadRewardedAd("r");
    ads.GrantReward("r", {"coins", 5});
    ads.Close(AdFormat::Rewarded, "r");
    ads.CreateBanner("b", services::BannerPosition::BottomCenter);
    ads.ExpandBanner("b");
    ads.Flush();
    const std::vector<std::string> expected{"0 r REWARDED sdk", "7 r REWARDED sdk", "5 r REWARDED sdk", "0 b BANNER sdk",
                                            "9 b BANNER sdk"};
    EXPECT_EQ(Seen(), expected);
    EXPECT_THROW(ads.Subscribe(AdFormat::Banner, AdEventKind::Hidden, [](const AdEvent&) {}), std::invalid_argument);
    EXPECT_THROW(ads.Subscribe(AdFormat::Interstitial, AdEventKind::ReceivedReward, [](const AdEvent&) {}),
                 std::invalid_argument);
}

TEST_F(StandIns, NothingArrivesOnceStopped) {
    AdMediation& ads = AdMediation::Of(world);
    Watch(AdFormat::Interstitial, {AdEventKind::Loaded});
    ads.LoadInterstitial("u");
    ads.Flush();
    ads.Stop();
    engine::MainThreadDispatcher::Drain();
    ads.LoadInterstitial("u");
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(Seen().empty());
    Attribution& attribution = Attribution::Of(world);
    attribution.Stop();
    bool answered = false;
    attribution.GetAdid([&](services::OptionalText) { answered = true; });
    EXPECT_FALSE(answered);
}

TEST_F(StandIns, AttributionAnswersOnItsThread) {
    engine::DeviceProfile profile;
    profile.Set("attributionId", nullptr);
    profile.Set("trackingAuthorizationStatus", 2);
    engine::DeviceProfile::SetCurrent(profile);
    Attribution& attribution = Attribution::Of(world);
    std::mutex guard;
    std::vector<std::string> answers;
    auto note = [&](std::string what) {
        return [&, what](services::OptionalText value) {
            std::lock_guard lock(guard);
            answers.push_back(what + "=" + value.value_or("null") + (std::this_thread::get_id() == main ? " main" : " sdk"));
        };
    };
    attribution.Hold(Attribution::Id::Idfa);
    attribution.GetAdid(note("adid"));
    attribution.GetGoogleAdId(note("gaid"));
    attribution.GetIdfa(note("idfa"));
    attribution.Flush();
    EXPECT_EQ(answers, (std::vector<std::string>{"adid=null sdk", "gaid=3f2b8c1e-6d4a-4f7b-9e21-5a0c7d9b4e13 sdk"}));
    attribution.SetId(Attribution::Id::Idfa, "later");
    attribution.Release(Attribution::Id::Idfa);
    attribution.Flush();
    EXPECT_EQ(answers.back(), "idfa=later sdk");
    std::atomic<int> status{-1};
    attribution.RequestTrackingAuthorization([&](int s) { status = s; });
    attribution.Flush();
    EXPECT_EQ(status, 2);
    services::AttributionRecord record;
    record.network = "Organic";
    record.costAmount = 1.5;
    attribution.SetAttribution(record);
    std::shared_ptr<const services::AttributionRecord> got;
    attribution.GetAttribution([&](std::shared_ptr<const services::AttributionRecord> r) { got = std::move(r); });
    attribution.Flush();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->network, "Organic");
    EXPECT_EQ(got->costAmount, 1.5);
    EXPECT_FALSE(got->campaign.has_value());
    attribution.TrackEvent({"tok", {{"a", "1"}, {"b", "2"}}});
    ASSERT_EQ(attribution.TrackedEvents().size(), 1u);
    EXPECT_EQ(attribution.TrackedEvents()[0].callbackParameters[1].first, "b");
}

}  // namespace
