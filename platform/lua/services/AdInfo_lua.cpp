#include "platform/lua/Class.h"
#include "platform/lua/services/ServicesBindings.h"
#include "platform/services/mediation/AdMediation.h"

namespace lua {

// Read-only: the SDK owns the record and other threads may read it at the same time.
void RegisterAdInfo(State& state) {
    using services::AdInfo;
    Class<AdInfo>(state, "AdInfo")
        .Property("adUnitId", [](const AdInfo& info) { return info.adUnitId; })
        .Property("format", [](const AdInfo& info) { return info.format; })
        .Property("networkName", [](const AdInfo& info) { return info.networkName; })
        .Property("networkPlacement", [](const AdInfo& info) { return info.networkPlacement; })
        .Property("placement", [](const AdInfo& info) { return info.placement; })
        .Property("creativeId", [](const AdInfo& info) { return info.creativeId; })
        .Property("revenue", [](const AdInfo& info) { return info.revenue; });
}

}  // namespace lua
