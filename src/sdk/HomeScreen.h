#pragma once
// The one component between the game and its services: it starts the ad mediation SDK and, once
// that is ready, the attribution SDK; collects the device and advertising identifiers into stored
// settings and class-wide fields; builds the backend address; and holds the observers that bring
// ad events, the theme flag and the invite code back to scripts. The first one that starts is
// Instanse and survives scene loads; a later one destroys its own scene object.
//
// SDK threads never touch it: their answers are captured with a weak reference and applied on
// the main thread through the dispatch queue, where a component destroyed meanwhile is skipped.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/text/Text.h"
#include "platform/lua/ObjectValue.h"
#include "platform/services/attribution/Attribution.h"
#include "platform/services/mediation/AdMediation.h"
#include "src/sdk/Observers.h"

namespace MySdk {

using OptionalText = std::optional<std::string>;

class HomeScreen : public engine::Behaviour {
public:
    // --- settings (stored fields) ---
    std::string host;
    bool isDebug = true;
    std::string sdkVersion = "v1";
    std::string MediationSdkKey;
    std::string AdjustConfigId;
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId, MRecAdUnitId;
    std::string RewardedInterstitialAdUnitId;  // kept for scenes; nothing uses it
    std::string eventToken_adjust2bi_common_event;
    float upload_game_time_delta = 30;

    // --- the debug panel's texts (stored fields; each may be missing) ---
    engine::Ref<engine::Text> interstitialStatusText, rewardedStatusText, rewardedInterstitialStatusText, requestText,
        responsetText, errorText, deviceText;

    // --- observers: SDK threads read them while scripts write them ---
    std::atomic<std::shared_ptr<ThemeObserver>> themeObserver;
    std::atomic<std::shared_ptr<InviteObserver>> inviteObserver;
    std::atomic<std::shared_ptr<BannerObserver>> bannerObserver;
    std::atomic<std::shared_ptr<InterstitialAdObserver>> interstitialAdObserver;
    std::atomic<std::shared_ptr<RewardedVideoAdObserver>> rewardedVideoAdObserver;

    // --- class-wide (main thread) ---
    static inline engine::Ref<HomeScreen> Instanse;
    static inline OptionalText adid, gaid, idfa, idfv, deviceId, token;
    static inline std::int64_t uid = 0;
    static inline bool theme = false;
    static inline std::string invite_code;
    // Back to their start (tests).
    static void ResetStatics();

    static constexpr const char* kRefusal = "Error:\nadid and gaid and idfa都不存在，不让初始化";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AttributionChangedDelegate(std::shared_ptr<const services::AttributionRecord> attribution);
    static void insertParameters(lua::ObjectDictionary& dic);
    static std::string device_id();
    void refreshDeviceText(bool start);
    void InitUser();

    void show_deviceText(const std::string& text) { Show(deviceText, text); }
    void show_requestText(const std::string& text) { Show(requestText, text); }
    void show_responsetText(const std::string& text) { Show(responsetText, text); }
    void show_errorText(const std::string& text) { Show(errorText, text); }
    void show_interstitialStatusText(const std::string& text) { Show(interstitialStatusText, text); }
    void show_rewardedStatusText(const std::string& text) { Show(rewardedStatusText, text); }
    void show_rewardedInterstitialStatusText(const std::string& text) { Show(rewardedInterstitialStatusText, text); }

    // The dictionary ApplyAttribution sends, in its fixed key order.
    static lua::ObjectDictionary AttributionParameters(const services::AttributionRecord& attribution);
    // The real-time clock in milliseconds as a 32-bit float, truncated; past the 32-bit range it
    // is the 32-bit maximum.
    static std::int32_t FetchTime(double secondsSinceStart);

    const std::string& ServiceUrl() const { return serviceUrl_; }
    int InitRequestCounter() const { return initRequestCounter_; }
    int RebindRequestCounter() const { return rebindRequestCounter_; }

    // --- named hooks the backend, analytics, ad-placement and panel code fill ---
    void StartUserRoutine() {}
    void RebindIdsRoutine(int /*generation*/) {}
    void NewPlaySession() {}
    void PlayTimeStep() {}
    void WirePanelButtons() {}
    void InitializeInterstitialAds() {}
    void InitializeRewardedAds() {}
    void InitializeBannerAds() {}
    void logCustomEvent2(const std::string& /*eventName*/, const lua::ObjectDictionary& /*properties*/,
                         const std::string& /*eventToken*/) {}

private:
    enum class IdKey { Adid, Gaid, Idfa };

    static void Show(const engine::Ref<engine::Text>& text, const std::string& value);
    services::AdMediation& Mediation() const;
    services::Attribution& Attribution() const;
    void OnMediationSdkInitialized();
    void RequestIdfa();
    // The SDK's answer (any thread): it is applied on the main thread, if this component still
    // lives then. Made on the main thread, so the answer holds only a weak reference.
    using TextAnswer = services::Attribution::TextAnswer;
    TextAnswer ApplyLater(IdKey key);
    void Apply(IdKey key, const OptionalText& value);
    void ApplyAttribution(const services::AttributionRecord& attribution);

    std::string serviceUrl_;
    int initRequestCounter_ = 0;
    int rebindRequestCounter_ = 0;
    // Set by the tracking answer on the SDK's thread, taken by the frame step; shared so the
    // answer can still land after this component is gone.
    std::shared_ptr<std::atomic<bool>> trackingAuthorized_ = std::make_shared<std::atomic<bool>>(false);
    services::AdMediation::Token initializedToken_ = 0;
};

}  // namespace MySdk
