#pragma once
// The ad mediation SDK stand-in, one per world. It initialises a set number of frames after it is
// asked to, loads ads on a thread of its own (each unit's outcome scripted by tests: loaded, or
// failed with an error-code name), and raises its events either on the main thread (through the
// dispatch queue) or on its own thread, as the device profile ("mediationEventsOnMainThread") or a
// test chooses. What the phone's user would do to an ad (click it, close it, earn the reward,
// expand a banner) tests do through the same class. Every call made to it is recorded.
//
// Device profile keys: "mediationInitFrames" (the initialised event comes at the start of that
// many-th frame after Initialize; default 1, 0 counts as 1), "mediationEventsOnMainThread"
// (default true).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/World.h"
#include "platform/services/ServiceThread.h"

namespace services {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };

// What happens to an ad. Interstitials have the first seven, rewarded ads the first seven and
// ReceivedReward, banners Loaded, LoadFailed, Clicked, RevenuePaid, Collapsed and Expanded.
enum class AdEventKind { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, RevenuePaid, ReceivedReward, Collapsed, Expanded };

// One ad as the SDK describes it. Immutable and shared: any thread may read it, and whatever
// holds it (a queued action) keeps it alive.
struct AdInfo {
    std::string adUnitId;
    std::string format;  // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // US dollars
};

struct AdError {
    std::string code;  // the error code's name, such as "NoFill"
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    AdEventKind kind = AdEventKind::Loaded;
    std::string adUnitId;
    std::shared_ptr<const AdInfo> info;  // every kind but LoadFailed
    std::optional<AdError> error;        // LoadFailed and DisplayFailed
    std::optional<AdReward> reward;      // ReceivedReward
};

enum class BannerPosition { TopCenter, BottomCenter };

class AdMediation {
public:
    explicit AdMediation(engine::World& world);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    static AdMediation& Of(engine::World& world) { return world.Extension<AdMediation>(); }

    using Handler = std::function<void(const AdEvent&)>;
    using Token = std::uint64_t;
    // std::invalid_argument for an event the format does not have.
    Token Subscribe(AdFormat format, AdEventKind kind, Handler handler);
    Token OnInitialized(std::function<void()> handler);
    void Unsubscribe(Token token);

    // --- what the game calls ---
    void SetSdkKey(std::string key);
    void Initialize();
    bool IsInitialized() const;
    void LoadInterstitial(const std::string& adUnitId);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    // A ready ad is displayed and pays its revenue; one that is not fails to display.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "", const std::string& customData = "");
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "", const std::string& customData = "");
    // Creating a banner loads it.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void ShowMediationDebugger();

    // --- what tests and the phone's user do ---
    // nullopt: loads of that unit succeed (the default); else they fail with that code.
    void SetLoadOutcome(const std::string& adUnitId, std::optional<std::string> errorCode);
    // The description the unit's ads carry (its unit and format are filled in).
    void SetAdInfo(const std::string& adUnitId, AdInfo info);
    void SetEventsOnMainThread(bool onMain);
    bool EventsOnMainThread() const;
    void Click(AdFormat format, const std::string& adUnitId);
    void Close(AdFormat format, const std::string& adUnitId);
    void GrantReward(const std::string& adUnitId, AdReward reward);
    void ExpandBanner(const std::string& adUnitId);
    void CollapseBanner(const std::string& adUnitId);
    // Raises any event as the SDK raises its own.
    void Raise(AdEvent event);

    bool IsBannerShown(const std::string& adUnitId) const;
    bool IsMRecShown(const std::string& adUnitId) const;
    // Every call of the game, in order: "LoadInterstitial(unit-1)"; any thread.
    std::vector<std::string> Calls() const;
    void ClearCalls();
    // Waits until the SDK's thread has done what it was asked so far.
    void Flush();
    // Ends the SDK's thread; nothing it was asked to raise runs afterwards. Idempotent.
    void Stop();

private:
    struct Subscription {
        Token token;
        AdFormat format;
        AdEventKind kind;
        std::shared_ptr<Handler> handler;
    };
    void Record(std::string call);
    std::shared_ptr<const AdInfo> InfoFor(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void Deliver(std::function<void()> raise);
    void RaiseUserEvent(AdFormat format, AdEventKind kind, const std::string& adUnitId,
                        std::optional<AdReward> reward = std::nullopt);
    void Frame();

    engine::World& world_;
    engine::World::HookId frameHook_ = 0;
    mutable std::mutex mutex_;
    std::vector<Subscription> subscriptions_;
    std::vector<std::pair<Token, std::shared_ptr<std::function<void()>>>> initialized_;
    Token nextToken_ = 1;
    std::vector<std::string> calls_;
    std::map<std::string, std::optional<std::string>> outcomes_;
    std::map<std::string, AdInfo> infos_;
    std::map<std::string, bool> ready_;
    std::map<std::string, bool> bannersShown_;
    std::map<std::string, bool> mrecsShown_;
    bool eventsOnMain_ = true;
    int initFrames_ = 1;
    int framesToInit_ = -1;  // frames still to begin after Initialize, -1 when not asked
    bool initialized_flag_ = false;
    ServiceThread thread_{"ad mediation"};
};

}  // namespace services
