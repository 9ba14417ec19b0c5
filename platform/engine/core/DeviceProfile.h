#pragma once
// The phone the headless engine pretends to be: a typed key/value bag read from JSON, with a
// default for every key the engine and the SDK stand-ins know (docs/device-profile.md).
// Unknown keys are kept so a stand-in can read keys of its own through Get.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/NetworkReachability.h"
#include "platform/engine/core/RuntimePlatform.h"

namespace engine {

class DeviceProfile {
public:
    // A profile holding only the defaults.
    DeviceProfile();

    // The defaults overlaid with the keys of a JSON object. A known key of the wrong type or
    // out of the range it is read in (int, float), an unknown platform or reachability name,
    // or text that is not a JSON object throws std::runtime_error naming the key.
    static DeviceProfile Parse(std::string_view jsonText);
    static DeviceProfile LoadFile(const std::filesystem::path& path);
    static const nlohmann::ordered_json& Defaults();

    bool Has(std::string_view key) const;
    bool IsNull(std::string_view key) const;

    // The value under key, or fallback when the key is absent or null. A value of another
    // type throws std::runtime_error: a profile that says something else than the reader
    // expects is a mistake to show, not to paper over.
    std::string Get(std::string_view key, const char* fallback) const;
    std::string Get(std::string_view key, const std::string& fallback) const;
    int Get(std::string_view key, int fallback) const;
    std::int64_t Get(std::string_view key, std::int64_t fallback) const;
    double Get(std::string_view key, double fallback) const;
    bool Get(std::string_view key, bool fallback) const;

    // Sets or adds one key, checked like Parse checks a file.
    void Set(std::string_view key, nlohmann::ordered_json value);
    const nlohmann::ordered_json& Values() const { return values_; }
    // The keys set that have no default, in the order given: kept for a stand-in that reads
    // them, but none of the engine's, so a loader warns about them (a typo should not pass).
    std::vector<std::string> UnknownKeys() const;

    RuntimePlatform platform() const;
    NetworkReachability reachability() const;

    // The profile the running engine uses; readable from any thread.
    static std::shared_ptr<const DeviceProfile> Current();
    static void SetCurrent(DeviceProfile profile);
    static void ResetCurrent();

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    static void Check(std::string_view key, const nlohmann::ordered_json& value);

    nlohmann::ordered_json values_;
};

}  // namespace engine
