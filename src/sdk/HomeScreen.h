#pragma once
// The one component between the game and its services: it starts the ad mediation SDK and, once
// that is ready, the attribution SDK; collects the device and advertising identifiers into stored
// settings and class-wide fields; builds the backend address; and holds the observers that bring
// ad events, the theme flag and the invite code back to scripts. The first one that starts is
// Instanse and survives scene loads; a later one destroys its own scene object.
//
// The SDKs' answers are captured with a weak reference and applied on the main thread through
// the dispatch queue, where a component destroyed meanwhile is skipped. Only the ad handlers run
// where the mediation SDK raises them: they touch atomics and thread-safe services there and send
// panel writes and delayed reloads to the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Button.h"
#include "platform/lua/ObjectValue.h"
#include "platform/services/attribution/Attribution.h"
#include "platform/services/java/JavaObject.h"
#include "platform/services/mediation/AdMediation.h"
#include "src/sdk/Observers.h"

namespace engine {
class WebRequest;
}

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

    // --- the debug panel's buttons (stored fields; each may be missing) ---
    engine::Ref<engine::Button> showInterstitialButton, showRewardedButton, showRewardedInterstitialButton, showBannerButton,
        showMRecButton, mediationDebuggerButton, resetInitButton, nextButton;

    // --- observers: SDK threads read them while scripts write them ---
    std::atomic<std::shared_ptr<ThemeObserver>> themeObserver;
    std::atomic<std::shared_ptr<InviteObserver>> inviteObserver;
    std::atomic<std::shared_ptr<BannerObserver>> bannerObserver;
    std::atomic<std::shared_ptr<InterstitialAdObserver>> interstitialAdObserver;
    std::atomic<std::shared_ptr<RewardedVideoAdObserver>> rewardedVideoAdObserver;

    // --- ad placements: SDK threads and the panel both touch these ---
    std::atomic<int> interstitialRetryAttempt{0}, rewardedRetryAttempt{0};
    std::atomic<bool> bannerShown{false}, mrecShown{false};

    // --- class-wide (main thread) ---
    static inline engine::Ref<HomeScreen> Instanse;
    static inline OptionalText adid, gaid, idfa, idfv, deviceId, token;
    static inline std::int64_t uid = 0;
    static inline bool theme = false;
    static inline std::string invite_code;
    // The play-time timer made at the last pause; each pause makes a new one and keeps the
    // earlier handles open, never released.
    static inline std::optional<services::JavaObject> nativeTimer;
    static inline std::vector<services::JavaObject> earlierNativeTimers;
    // Back to their start (tests).
    static void ResetStatics();

    static constexpr const char* kRefusal = "Error:\nadid and gaid and idfa都不存在，不让初始化";

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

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

    // --- backend requests (HomeScreen_backend.cpp); each starts one routine on this component ---
    // Stands in the logged copies of addresses, bodies and responses wherever the token would be.
    static constexpr std::string_view kTokenMark = "***";
    void StartUserRequest();                                             // 1001
    void RiskCheckRequest(float delaySeconds, int requestGeneration);    // 1002
    void RebindIdsRequest(int rebindGeneration);                         // 1006
    void UploadEventRequest(std::shared_ptr<lua::ObjectDictionary> data, std::string eventToken);  // 1004
    // Bound to nextButton: a new generation, and a 1002 at once.
    void RequestNext();

    // --- named hooks the analytics, ad-placement and panel code fill ---
    void NewPlaySession();
    // The frame's play time: a frame longer than a second counts nothing.
    void PlayTimeStep();
    void WirePanelButtons();
    // Request 1004 with the envelope.
    void StartUploadEvent(const lua::ObjectDictionary& envelope, const std::string& eventToken);

    // --- analytics events (any thread: the SDK handlers send them where they arrive) ---
    // properties null: the envelope's value holds only the event name.
    static lua::ObjectDictionary convertCustomEventDict(const std::string& eventName,
                                                        std::shared_ptr<lua::ObjectDictionary> properties);
    void logCustomEvent(const std::string& eventName, std::shared_ptr<lua::ObjectDictionary> properties,
                        const std::string& eventToken);
    void logCustomEvent2(const std::string& eventName, std::shared_ptr<lua::ObjectDictionary> properties,
                         const std::string& eventToken);
    // Also where a 1004 the backend refused goes.
    void logCustomEvent(const std::string& json, const std::string& eventToken);
    void ad_logCustomEvent(const std::string& type, const std::string& action, const AdInfoRef& info,
                           const std::string& mediationId);

    // Sends "app_game_time" for the session when it has play time; the session goes on.
    void app_game_time_logCustomEvent();
    static double SecondsSinceEpoch();
    static std::string TwoDigits(int n);
    void StartNativeTimer();
    // The timer's record text (nullopt for a Java null), "[]" before the first pause.
    static std::optional<std::string> StopNativeTimer();
    double PlaySessionStartMs() const { return playSessionStartMs_; }
    const std::string& PlaySessionId() const { return playSessionId_; }
    double StayTime() const { return stayTime_; }

    // --- the text cipher (any thread) ---
    // std::runtime_error when no random IV can be made.
    static std::string Encrypt(const std::string& plainText, const std::string& keyText);
    // std::invalid_argument for bad Base64, no whole block after the IV, or padding that does not
    // verify; ill-formed UTF-8 in the result becomes U+FFFD.
    static std::string Decrypt(const std::string& cipherText, const std::string& keyText);

    // --- ad placements ---
    bool IsInterstitialReady();
    void ShowInterstitial();
    bool IsRewardedAdReady();
    void ShowRewardedAd();
    void showBanner();
    void closeBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ToggleBanner();
    void ToggleMRec();
    void ShowMediationDebugger();
    void TrackAdRevenue(const std::string& type, const services::AdInfo& info);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    // An ad information record without a revenue: a revenue that is not a finite number.
    static bool HasRevenue(const services::AdInfo& info);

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

    void StartSessionAt(double startMs);

    double playSessionStartMs_ = 0;
    std::string playSessionId_;
    double stayTime_ = 0;

    // A failed attempt of the user record or its risk check: logged and shown on the panel.
    void ShowFailure(const engine::WebRequest& request);
    engine::Routine StartUserRoutine();
    engine::Routine RiskCheckRoutine(float next, int request_id);
    engine::Routine RebindIdsRoutine(int rebind_request_id);
    engine::Routine UploadEventRoutine(std::shared_ptr<lua::ObjectDictionary> data, std::string eventToken);

    std::string serviceUrl_;
    int initRequestCounter_ = 0;
    int rebindRequestCounter_ = 0;
    // Set by the tracking answer on the SDK's thread, taken by the frame step; shared so the
    // answer can still land after this component is gone.
    std::shared_ptr<std::atomic<bool>> trackingAuthorized_ = std::make_shared<std::atomic<bool>>(false);
    services::AdMediation::Token initializedToken_ = 0;

    // Ad handlers run on whichever thread the SDK raises them; panel writes and delayed calls
    // must reach the main thread, in the order the handler makes them.
    void OnMainThread(std::function<void(HomeScreen&)> step);
    using AdHandler = void (*)(HomeScreen&, const services::AdEvent&);
    void Subscribe(services::AdFormat format, services::AdEventKind kind, AdHandler handler);
    // What the interstitial and the rewarded ad differ in; their handler tables are otherwise one.
    struct FullScreen;
    static const FullScreen kInterstitial, kRewarded;
    void OnFullScreenEvent(const FullScreen& placement, const services::AdEvent& event);
    void OnBannerEvent(const services::AdEvent& event);
    engine::Ref<HomeScreen> self_;  // set on the main thread at start; handlers copy it
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<services::AdMediation::Token> adTokens_;
    // The SDK may still be inside a handler when this component goes: OnDestroy closes the gate
    // and waits for handlers under way, so none touches a destroyed component.
    struct HandlerGate {
        std::shared_mutex mutex;
        HomeScreen* home = nullptr;
    };
    std::shared_ptr<HandlerGate> gate_ = std::make_shared<HandlerGate>();
    // Found on the main thread at start: the world's extension list is not for other threads.
    services::AdMediation* mediation_ = nullptr;
    services::Attribution* attribution_ = nullptr;
};

}  // namespace MySdk
