#include "platform/lua/Class.h"
#include "platform/lua/services/ServicesBindings.h"
#include "platform/services/attribution/Attribution.h"

namespace lua {

// Scripts build records of their own to hand to HomeScreen.AttributionChangedDelegate; nil reads
// and writes an absent text or cost.
void RegisterAttributionRecord(State& state) {
    using services::AttributionRecord;
    Class<AttributionRecord>(state, "AttributionRecord")
        .Constructor<>()
        .Variable("trackerToken", &AttributionRecord::trackerToken)
        .Variable("trackerName", &AttributionRecord::trackerName)
        .Variable("network", &AttributionRecord::network)
        .Variable("campaign", &AttributionRecord::campaign)
        .Variable("adgroup", &AttributionRecord::adgroup)
        .Variable("creative", &AttributionRecord::creative)
        .Variable("clickLabel", &AttributionRecord::clickLabel)
        .Variable("costType", &AttributionRecord::costType)
        .Variable("costCurrency", &AttributionRecord::costCurrency)
        .Variable("fbInstallReferrer", &AttributionRecord::fbInstallReferrer)
        .Variable("costAmount", &AttributionRecord::costAmount);
}

}  // namespace lua
