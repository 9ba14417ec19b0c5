#include "platform/services/mediation/AdMediation.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/core/DeviceProfile.h"

namespace services {

namespace {

bool HasEvent(AdFormat format, AdEventKind kind) {
    switch (format) {
        case AdFormat::Interstitial:
            return kind <= AdEventKind::RevenuePaid;
        case AdFormat::Rewarded:
            return kind <= AdEventKind::ReceivedReward;
        case AdFormat::Banner:
            return kind == AdEventKind::Loaded || kind == AdEventKind::LoadFailed || kind == AdEventKind::Clicked ||
                   kind == AdEventKind::RevenuePaid || kind == AdEventKind::Collapsed || kind == AdEventKind::Expanded;
        case AdFormat::MRec:
            return false;
    }
    return false;
}

const char* FormatText(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
    }
    return "";
}

std::string Key(AdFormat format, const std::string& adUnitId) { return std::string(FormatText(format)) + "/" + adUnitId; }

std::string ColorText(engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "%g, %g, %g, %g", c.r, c.g, c.b, c.a);
    return text;
}

}  // namespace

AdMediation::AdMediation(engine::World& world) : world_(world) {
    const auto profile = engine::DeviceProfile::Current();
    initFrames_ = std::max(0, profile->Get("mediationInitFrames", 1));
    eventsOnMain_ = profile->Get("mediationEventsOnMainThread", true);
    frameHook_ = world_.AddPhaseHook(engine::FramePhase::BeginFrame, "ad mediation", [this] { Frame(); });
}

AdMediation::~AdMediation() {
    Stop();
    world_.RemovePhaseHook(frameHook_);
}

void AdMediation::Stop() { thread_.Stop(); }

void AdMediation::Flush() { thread_.Flush(); }

// --- subscriptions ---

AdMediation::Token AdMediation::Subscribe(AdFormat format, AdEventKind kind, Handler handler) {
    if (!HasEvent(format, kind)) throw std::invalid_argument(std::string("ad mediation: no such event for ") + FormatText(format));
    if (!handler) throw std::invalid_argument("ad mediation: an event handler is needed");
    std::lock_guard lock(mutex_);
    const Token token = nextToken_++;
    subscriptions_.push_back({token, format, kind, std::make_shared<Handler>(std::move(handler))});
    return token;
}

AdMediation::Token AdMediation::OnInitialized(std::function<void()> handler) {
    if (!handler) throw std::invalid_argument("ad mediation: an event handler is needed");
    std::lock_guard lock(mutex_);
    const Token token = nextToken_++;
    initialized_.emplace_back(token, std::make_shared<std::function<void()>>(std::move(handler)));
    calls_.push_back("SubscribeInitialized()");
    return token;
}

void AdMediation::Unsubscribe(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.token == token; });
    std::erase_if(initialized_, [&](const auto& entry) { return entry.first == token; });
}

// --- delivery ---

void AdMediation::Deliver(std::function<void()> raise) {
    bool onMain;
    {
        std::lock_guard lock(mutex_);
        onMain = eventsOnMain_;
    }
    if (onMain) thread_.PostToMain(std::move(raise));
    else if (thread_.OnThisThread()) raise();
    else thread_.Post(std::move(raise));
}

void AdMediation::Raise(AdEvent event) {
    auto shared = std::make_shared<const AdEvent>(std::move(event));
    Deliver([this, shared] {
        std::vector<std::shared_ptr<Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            for (const Subscription& s : subscriptions_) {
                if (s.format == shared->format && s.kind == shared->kind) handlers.push_back(s.handler);
            }
        }
        for (const auto& handler : handlers) (*handler)(*shared);
    });
}

void AdMediation::Frame() {
    std::vector<std::shared_ptr<std::function<void()>>> handlers;
    {
        std::lock_guard lock(mutex_);
        if (framesToInit_ < 0) return;
        if (framesToInit_ > 1) {
            --framesToInit_;
            return;
        }
        framesToInit_ = -1;
        initialized_flag_ = true;
        for (const auto& [token, handler] : initialized_) handlers.push_back(handler);
    }
    Deliver([handlers] {
        for (const auto& handler : handlers) (*handler)();
    });
}

// --- the game's calls ---

void AdMediation::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> AdMediation::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void AdMediation::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void AdMediation::SetSdkKey(std::string key) {
    Record("SetSdkKey(" + key + ")");
}

void AdMediation::Initialize() {
    Record("Initialize()");
    // Asked again once initialised, it reports ready again, as it does the first time.
    std::lock_guard lock(mutex_);
    if (framesToInit_ < 0) framesToInit_ = initFrames_;
}

bool AdMediation::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_flag_;
}

std::shared_ptr<const AdInfo> AdMediation::InfoFor(AdFormat format, const std::string& adUnitId,
                                                   const std::string& placement) const {
    AdInfo info;
    if (auto found = infos_.find(adUnitId); found != infos_.end()) {
        info = found->second;
    } else {
        info.networkName = "Stand-in Network";
        info.networkPlacement = "standin-" + adUnitId;
        info.creativeId = "creative-1";
        info.revenue = 0.0015;
    }
    info.adUnitId = adUnitId;
    info.format = FormatText(format);
    if (!placement.empty()) info.placement = placement;
    return std::make_shared<const AdInfo>(std::move(info));
}

void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
    thread_.Post([this, format, adUnitId] {
        AdEvent event{format, AdEventKind::Loaded, adUnitId, nullptr, std::nullopt, std::nullopt};
        {
            std::lock_guard lock(mutex_);
            auto outcome = outcomes_.find(adUnitId);
            if (outcome != outcomes_.end() && outcome->second) {
                event.kind = AdEventKind::LoadFailed;
                event.error = AdError{*outcome->second, "the stand-in was told to fail"};
            } else {
                ready_[Key(format, adUnitId)] = true;
                event.info = InfoFor(format, adUnitId, "");
            }
        }
        Raise(std::move(event));
    });
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial(" + adUnitId + ")");
    Load(AdFormat::Interstitial, adUnitId);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd(" + adUnitId + ")");
    Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto found = ready_.find(Key(AdFormat::Interstitial, adUnitId));
    return found != ready_.end() && found->second;
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto found = ready_.find(Key(AdFormat::Rewarded, adUnitId));
    return found != ready_.end() && found->second;
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    std::shared_ptr<const AdInfo> info;
    bool wasReady;
    {
        std::lock_guard lock(mutex_);
        bool& ready = ready_[Key(format, adUnitId)];
        wasReady = ready;
        ready = false;
        info = InfoFor(format, adUnitId, placement);
    }
    if (!wasReady) {
        Raise({format, AdEventKind::DisplayFailed, adUnitId, info, AdError{"AdNotReady", "no ad is loaded"}, std::nullopt});
        return;
    }
    Raise({format, AdEventKind::Displayed, adUnitId, info, std::nullopt, std::nullopt});
    Raise({format, AdEventKind::RevenuePaid, adUnitId, info, std::nullopt, std::nullopt});
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string& customData) {
    Record("ShowInterstitial(" + adUnitId + ", " + placement + ", " + customData + ")");
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) {
    Record("ShowRewardedAd(" + adUnitId + ", " + placement + ", " + customData + ")");
    Show(AdFormat::Rewarded, adUnitId, placement);
}

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Record("CreateBanner(" + adUnitId + ", " + (position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter") + ")");
    Load(AdFormat::Banner, adUnitId);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    Record("SetBannerBackgroundColor(" + adUnitId + ", " + ColorText(color) + ")");
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner(" + adUnitId + ")");
    std::lock_guard lock(mutex_);
    bannersShown_[adUnitId] = true;
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    Record("HideBanner(" + adUnitId + ")");
    std::lock_guard lock(mutex_);
    bannersShown_[adUnitId] = false;
}

void AdMediation::ShowMRec(const std::string& adUnitId) {
    Record("ShowMRec(" + adUnitId + ")");
    std::lock_guard lock(mutex_);
    mrecsShown_[adUnitId] = true;
}

void AdMediation::HideMRec(const std::string& adUnitId) {
    Record("HideMRec(" + adUnitId + ")");
    std::lock_guard lock(mutex_);
    mrecsShown_[adUnitId] = false;
}

void AdMediation::ShowMediationDebugger() {
    Record("ShowMediationDebugger()");
}

bool AdMediation::IsBannerShown(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto found = bannersShown_.find(adUnitId);
    return found != bannersShown_.end() && found->second;
}

bool AdMediation::IsMRecShown(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto found = mrecsShown_.find(adUnitId);
    return found != mrecsShown_.end() && found->second;
}

// --- tests and the user ---

void AdMediation::SetLoadOutcome(const std::string& adUnitId, std::optional<std::string> errorCode) {
    std::lock_guard lock(mutex_);
    outcomes_[adUnitId] = std::move(errorCode);
}

void AdMediation::SetAdInfo(const std::string& adUnitId, AdInfo info) {
    std::lock_guard lock(mutex_);
    infos_[adUnitId] = std::move(info);
}

void AdMediation::SetEventsOnMainThread(bool onMain) {
    std::lock_guard lock(mutex_);
    eventsOnMain_ = onMain;
}

bool AdMediation::EventsOnMainThread() const {
    std::lock_guard lock(mutex_);
    return eventsOnMain_;
}

void AdMediation::RaiseUserEvent(AdFormat format, AdEventKind kind, const std::string& adUnitId,
                                 std::optional<AdReward> reward) {
    std::shared_ptr<const AdInfo> info;
    {
        std::lock_guard lock(mutex_);
        info = InfoFor(format, adUnitId, "");
    }
    Raise({format, kind, adUnitId, info, std::nullopt, std::move(reward)});
}

void AdMediation::Click(AdFormat format, const std::string& adUnitId) { RaiseUserEvent(format, AdEventKind::Clicked, adUnitId); }
void AdMediation::Close(AdFormat format, const std::string& adUnitId) { RaiseUserEvent(format, AdEventKind::Hidden, adUnitId); }
void AdMediation::GrantReward(const std::string& adUnitId, AdReward reward) {
    RaiseUserEvent(AdFormat::Rewarded, AdEventKind::ReceivedReward, adUnitId, std::move(reward));
}
void AdMediation::ExpandBanner(const std::string& adUnitId) { RaiseUserEvent(AdFormat::Banner, AdEventKind::Expanded, adUnitId); }
void AdMediation::CollapseBanner(const std::string& adUnitId) {
    RaiseUserEvent(AdFormat::Banner, AdEventKind::Collapsed, adUnitId);
}

}  // namespace services
