/*
 * Plays the attribution SDK from state kept under mutex_. Requests are logged on the caller's
 * thread, then answered on the service thread with the value found when their turn comes, so a
 * setter called in between still counts. Start and the Track methods only store what they get.
 * Hold parks the requests for one identifier until Release posts their answers.
 */
#include "platform/services/attribution/Attribution.h"

#include <stdexcept>

#include "platform/engine/core/DeviceProfile.h"

namespace services {

namespace {

OptionalText ProfileText(const engine::DeviceProfile& profile, const char* key) {
    // A missing key and a null one both end as no value, so a caller cannot tell them apart.
    if (!profile.Has(key) || profile.IsNull(key)) return std::nullopt;
    return profile.Get(key, "");
}

// Gives the text under which a request appears in Calls().
const char* IdCall(Attribution::Id id) {
    switch (id) {
        case Attribution::Id::Adid: return "GetAdid()";
        case Attribution::Id::GoogleAdId: return "GetGoogleAdId()";
        case Attribution::Id::Idfa: return "GetIdfa()";
    }
    return "";
}

}  // namespace

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

Attribution::Attribution(engine::World&) {
    const auto profile = engine::DeviceProfile::Current();
    ids_[Id::Adid] = ProfileText(*profile, "attributionId");
    ids_[Id::GoogleAdId] = ProfileText(*profile, "advertisingId");
    // Both advertising identifiers start from the same profile key; SetId can then change one
    // without the other.
    ids_[Id::Idfa] = ProfileText(*profile, "advertisingId");
    status_ = profile->Get("trackingAuthorizationStatus", 3);
}

// Joins the thread before any member goes, since queued work uses this and the maps.
Attribution::~Attribution() { Stop(); }

void Attribution::Stop() { thread_.Stop(); }

void Attribution::Flush() { thread_.Flush(); }

void Attribution::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> Attribution::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void Attribution::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void Attribution::Start(const AttributionConfig& config) {
    Record(std::string("Start(") + config.appToken + ", " + AttributionEnvironmentName(config.environment) + ")");
    // Taken only after Record has returned: Record locks the same mutex, which is not recursive. A
    // second Start replaces the stored config.
    std::lock_guard lock(mutex_);
    config_ = config;
}

bool Attribution::IsStarted() const {
    std::lock_guard lock(mutex_);
    return config_.has_value();
}

std::optional<AttributionConfig> Attribution::Config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void Attribution::Ask(Id id, const char* call, TextAnswer answer) {
    if (!answer) throw std::invalid_argument(std::string("attribution: ") + call + " needs a callback");
    Record(call);
    thread_.Post([this, id, answer = std::move(answer)] {
        OptionalText value;
        {
            std::lock_guard lock(mutex_);
            // The hold is checked when the request's turn comes, not when it was made, so a Hold
            // also catches requests still queued. An identifier never held gets a false entry here
            // and is answered at once.
            if (holding_[id]) {
                held_[id].push_back(answer);
                return;
            }
            value = ids_[id];
        }
        // Called outside the lock, so a callback can use this object again, for instance to ask
        // for another identifier.
        answer(value);
    });
}

void Attribution::GetAdid(TextAnswer answer) { Ask(Id::Adid, IdCall(Id::Adid), std::move(answer)); }
void Attribution::GetGoogleAdId(TextAnswer answer) { Ask(Id::GoogleAdId, IdCall(Id::GoogleAdId), std::move(answer)); }
void Attribution::GetIdfa(TextAnswer answer) { Ask(Id::Idfa, IdCall(Id::Idfa), std::move(answer)); }

void Attribution::RequestTrackingAuthorization(std::function<void(int)> answer) {
    if (!answer) throw std::invalid_argument("attribution: RequestTrackingAuthorization needs a callback");
    Record("RequestTrackingAuthorization()");
    // The status is read inside the posted work: if it goes from 0 to 3 while the request is
    // queued, the answer is 3.
    thread_.Post([this, answer = std::move(answer)] { answer(TrackingAuthorizationStatus()); });
}

int Attribution::TrackingAuthorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void Attribution::GetAttribution(std::function<void(std::shared_ptr<const AttributionRecord>)> answer) {
    if (!answer) throw std::invalid_argument("attribution: GetAttribution needs a callback");
    Record("GetAttribution()");
    thread_.Post([this, answer = std::move(answer)] {
        std::shared_ptr<const AttributionRecord> record;
        {
            std::lock_guard lock(mutex_);
            // Copies the pointer, not the record. Before any SetAttribution this is a record with
            // every field absent, not a null pointer.
            record = attribution_;
        }
        answer(record);
    });
}

void Attribution::TrackEvent(AttributionEvent event) {
    // The token is read here because the event is moved away below.
    Record("TrackEvent(" + event.eventToken + ")");
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

void Attribution::TrackAdRevenue(AdRevenue revenue) {
    Record("TrackAdRevenue(" + revenue.source + ")");
    std::lock_guard lock(mutex_);
    revenues_.push_back(std::move(revenue));
}

void Attribution::SetId(Id id, OptionalText value) {
    std::lock_guard lock(mutex_);
    ids_[id] = std::move(value);
}

void Attribution::Hold(Id id) {
    std::lock_guard lock(mutex_);
    holding_[id] = true;
}

void Attribution::Release(Id id) {
    std::vector<TextAnswer> answers;
    OptionalText value;
    {
        std::lock_guard lock(mutex_);
        holding_[id] = false;
        // Empties the held list while taking it, so a second Release does not answer the same
        // requests again.
        answers = std::exchange(held_[id], {});
        value = ids_[id];
    }
    // Posted after unlocking, in the order they were asked. They go behind work already queued, so
    // a newer request waiting there may be answered first. All get the value copied above, even if
    // SetId runs before they do.
    for (TextAnswer& answer : answers) {
        thread_.Post([answer = std::move(answer), value] { answer(value); });
    }
}

void Attribution::SetTrackingAuthorizationStatus(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void Attribution::SetAttribution(AttributionRecord record) {
    std::lock_guard lock(mutex_);
    // Makes a new record instead of changing the old one, so a callback that kept the earlier
    // pointer can go on reading it without a lock.
    attribution_ = std::make_shared<const AttributionRecord>(std::move(record));
}

std::vector<AttributionEvent> Attribution::TrackedEvents() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller's list does not change when more events
    // are tracked.
    return events_;
}

std::vector<AdRevenue> Attribution::TrackedRevenues() const {
    std::lock_guard lock(mutex_);
    return revenues_;
}

}  // namespace services
