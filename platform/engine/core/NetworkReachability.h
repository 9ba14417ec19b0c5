#pragma once
// How the device reaches the network, as the device profile describes it.
#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ViaCarrier,    // mobile data
    ViaLocalArea,  // Wi-Fi or cable
};

inline std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ViaCarrier: return "ViaCarrier";
        case NetworkReachability::ViaLocalArea: return "ViaLocalArea";
    }
    return "Unknown";
}

inline std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text) {
    if (text == "NotReachable") return NetworkReachability::NotReachable;
    if (text == "ViaCarrier") return NetworkReachability::ViaCarrier;
    if (text == "ViaLocalArea") return NetworkReachability::ViaLocalArea;
    return std::nullopt;
}

}  // namespace engine
