#pragma once
// The attribution SDK stand-in, one per world. Identifier, authorisation and attribution requests
// are answered on a thread of its own; tracked events and ad revenue are recorded, as is every
// call. Tests set what it answers, or hold an answer back and release it later.
//
// Device profile keys read: "attributionId" (the attribution identifier), "advertisingId" (both
// advertising identifiers), "trackingAuthorizationStatus" (0 not determined, 1 restricted,
// 2 denied, 3 authorised); a null key answers null.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/services/ServiceThread.h"

namespace services {

using OptionalText = std::optional<std::string>;
using TextPairs = std::vector<std::pair<std::string, std::string>>;

// Where the game's installation came from. Shared read-only once made.
struct AttributionRecord {
    OptionalText trackerToken;
    OptionalText trackerName;
    OptionalText network;
    OptionalText campaign;
    OptionalText adgroup;
    OptionalText creative;
    OptionalText clickLabel;
    OptionalText costType;
    OptionalText costCurrency;
    OptionalText fbInstallReferrer;
    std::optional<double> costAmount;
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

struct AttributionEvent {
    std::string eventToken;
    TextPairs callbackParameters;  // in the order added
};

// The revenue source the attribution SDK names the ad mediation SDK by.
inline constexpr const char* kMediationRevenueSource = "ad_mediation_sdk";

struct AdRevenue {
    std::string source;
    std::optional<double> revenue;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
    TextPairs callbackParameters;
};

class Attribution {
public:
    explicit Attribution(engine::World& world);
    ~Attribution();
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    static Attribution& Of(engine::World& world) { return world.Extension<Attribution>(); }

    // The identifiers that can be asked for.
    enum class Id { Adid, GoogleAdId, Idfa };
    using TextAnswer = std::function<void(OptionalText)>;

    // --- what the game calls ---
    void Start(const AttributionConfig& config);
    bool IsStarted() const;
    void GetAdid(TextAnswer answer);
    void GetGoogleAdId(TextAnswer answer);
    void GetIdfa(TextAnswer answer);
    void RequestTrackingAuthorization(std::function<void(int)> answer);
    int TrackingAuthorizationStatus() const;
    void GetAttribution(std::function<void(std::shared_ptr<const AttributionRecord>)> answer);
    void TrackEvent(AttributionEvent event);
    void TrackAdRevenue(AdRevenue revenue);

    // --- what tests do ---
    void SetId(Id id, OptionalText value);
    // While held, requests for that identifier wait; Release answers them with the value then.
    void Hold(Id id);
    void Release(Id id);
    void SetTrackingAuthorizationStatus(int status);
    void SetAttribution(AttributionRecord record);

    std::optional<AttributionConfig> Config() const;
    std::vector<AttributionEvent> TrackedEvents() const;
    std::vector<AdRevenue> TrackedRevenues() const;
    // Every call of the game, in order: "GetAdid()"; any thread.
    std::vector<std::string> Calls() const;
    void ClearCalls();
    void Flush();
    // Ends the SDK's thread; no answer comes afterwards. Idempotent.
    void Stop();

private:
    void Record(std::string call);
    void Ask(Id id, const char* call, TextAnswer answer);

    mutable std::mutex mutex_;
    std::map<Id, OptionalText> ids_;
    std::map<Id, std::vector<TextAnswer>> held_;
    std::map<Id, bool> holding_;
    int status_ = 3;
    std::shared_ptr<const AttributionRecord> attribution_ = std::make_shared<const AttributionRecord>();
    std::optional<AttributionConfig> config_;
    std::vector<AttributionEvent> events_;
    std::vector<AdRevenue> revenues_;
    std::vector<std::string> calls_;
    ServiceThread thread_{"attribution"};
};

const char* AttributionEnvironmentName(AttributionEnvironment environment);

}  // namespace services
