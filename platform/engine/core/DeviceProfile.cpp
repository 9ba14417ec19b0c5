#include "platform/engine/core/DeviceProfile.h"

#include "platform/engine/core/Files.h"
#include "platform/engine/core/JsonText.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

const char* KindName(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

[[noreturn]] void WrongType(std::string_view key, const Json& value, const char* wanted) {
    throw std::runtime_error("device profile: key '" + std::string(key) + "' holds " + KindName(value) +
                             ", not " + wanted);
}

[[noreturn]] void OutOfRange(std::string_view key, const Json& value, const char* range) {
    throw std::runtime_error("device profile: key '" + std::string(key) + "' holds " + value.dump() + ", out of the " +
                             range + " range");
}

Json MakeDefaults() {
    Json d = Json::object();
    d["platform"] = "Android";
    d["reachability"] = "ViaLocalArea";
    d["networkType"] = "wifi";
    d["networkPlugin"] = "wifi";
    d["deviceModel"] = "GH Phone 1";
    d["deviceName"] = "Test Phone";
    d["manufacturer"] = "Gamehost";
    d["brand"] = "gamehost";
    d["deviceProduct"] = "ghphone1";
    d["deviceType"] = "user";
    d["cpuAbi"] = "arm64-v8a";
    d["product"] = "phone";
    d["deviceUniqueIdentifier"] = "5f0c2a9e4b7d4c1e8a3f6b2d9c0e7a14";
    d["operatingSystem"] = "Android OS 13 / API-33";
    d["osVersion"] = "13";
    d["sdkInt"] = 33;
    d["language"] = "en_US";
    d["country"] = "US";
    d["timeZone"] = "UTC";
    d["timeZoneOffsetSeconds"] = 0;
    d["screenWidth"] = 1080;
    d["screenHeight"] = 1920;
    d["screenDpi"] = 420.0;
    d["accelerationX"] = 0.0;
    d["accelerationY"] = 0.0;
    d["accelerationZ"] = -1.0;
    d["advertisingId"] = "3f2b8c1e-6d4a-4f7b-9e21-5a0c7d9b4e13";
    d["limitAdTracking"] = false;
    d["trackingAuthorizationStatus"] = 3;
    d["attributionId"] = "a7e3c9d1b5f24e68";
    d["mediationInitFrames"] = 1;
    d["mediationEventsOnMainThread"] = true;
    d["settings"] = "";
    d["simState"] = 5;
    d["mcc"] = "310";
    d["userAgent"] = "Mozilla/5.0 (Linux; Android 13; GH Phone 1)";
    d["webViewScreenWidth"] = 0;
    d["webViewScreenHeight"] = 0;
    d["hasActivity"] = true;
    d["versionCode"] = 1;
    d["culture"] = "en-US";
    return d;
}

std::mutex currentMutex;
std::shared_ptr<const DeviceProfile> current;

}  // namespace

DeviceProfile::DeviceProfile() : values_(Defaults()) {}

const Json& DeviceProfile::Defaults() {
    static const Json defaults = MakeDefaults();
    return defaults;
}

void DeviceProfile::Check(std::string_view key, const Json& value) {
    const auto known = Defaults().find(std::string(key));
    if (known == Defaults().end()) return;
    const Json& model = *known;
    if (model.is_string()) {
        // Phones return null for some texts; the stand-ins pass that through.
        if (!value.is_string() && !value.is_null()) WrongType(key, value, "a string");
    } else if (model.is_boolean()) {
        if (!value.is_boolean()) WrongType(key, value, "a boolean");
    } else if (model.is_number_integer()) {
        if (!value.is_number_integer()) WrongType(key, value, "an integer");
        // Read as int: a value beyond it must fail here, not at the first read mid-run.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) OutOfRange(key, value, "32-bit");
    } else if (model.is_number()) {
        if (!value.is_number()) WrongType(key, value, "a number");
        // Read as float (screen density, acceleration).
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            OutOfRange(key, value, "float");
        }
    }
    if ((key == "platform" || key == "reachability") && !value.is_string()) WrongType(key, value, "a string");
    if (key == "platform" && !ParseRuntimePlatform(value.get<std::string>()))
        throw std::runtime_error("device profile: unknown platform '" + value.get<std::string>() +
                                 "' (use Android, IPhonePlayer, OSXEditor, OSXPlayer, WindowsEditor, "
                                 "WindowsPlayer, LinuxEditor or LinuxPlayer)");
    if (key == "reachability" && !ParseNetworkReachability(value.get<std::string>()))
        throw std::runtime_error("device profile: unknown reachability '" + value.get<std::string>() +
                                 "' (use NotReachable, ViaCarrier or ViaLocalArea)");
}

DeviceProfile DeviceProfile::Parse(std::string_view jsonText) {
    Json parsed = ParseJsonText(jsonText, "device profile");
    if (!parsed.is_object()) throw std::runtime_error("device profile: the top level must be a JSON object");
    DeviceProfile profile;
    for (auto& [key, value] : parsed.items()) profile.Set(key, value);
    return profile;
}

DeviceProfile DeviceProfile::LoadFile(const std::filesystem::path& path) {
    const std::string text = ReadFileText(path);
    try {
        return Parse(text);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + " in " + path.string());
    }
}

void DeviceProfile::Set(std::string_view key, Json value) {
    Check(key, value);
    values_[std::string(key)] = std::move(value);
}

std::vector<std::string> DeviceProfile::UnknownKeys() const {
    std::vector<std::string> unknown;
    for (const auto& item : values_.items()) {
        if (!Defaults().contains(item.key())) unknown.push_back(item.key());
    }
    return unknown;
}

const Json* DeviceProfile::Find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

bool DeviceProfile::Has(std::string_view key) const { return values_.contains(std::string(key)); }

bool DeviceProfile::IsNull(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_null();
}

std::string DeviceProfile::Get(std::string_view key, const char* fallback) const {
    return Get(key, std::string(fallback));
}

std::string DeviceProfile::Get(std::string_view key, const std::string& fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_string()) WrongType(key, *value, "a string");
    return value->get<std::string>();
}

int DeviceProfile::Get(std::string_view key, int fallback) const {
    std::int64_t wide = Get(key, static_cast<std::int64_t>(fallback));
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        throw std::runtime_error("device profile: key '" + std::string(key) + "' is out of the 32-bit range");
    return static_cast<int>(wide);
}

std::int64_t DeviceProfile::Get(std::string_view key, std::int64_t fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (value->is_number_unsigned()) {
        auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw std::runtime_error("device profile: key '" + std::string(key) + "' is out of the 64-bit range");
        return static_cast<std::int64_t>(u);
    }
    if (!value->is_number_integer()) WrongType(key, *value, "an integer");
    return value->get<std::int64_t>();
}

double DeviceProfile::Get(std::string_view key, double fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_number()) WrongType(key, *value, "a number");
    return value->get<double>();
}

bool DeviceProfile::Get(std::string_view key, bool fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) WrongType(key, *value, "a boolean");
    return value->get<bool>();
}

RuntimePlatform DeviceProfile::platform() const {
    // Set and Parse validated the name; a null falls back to the default platform.
    return ParseRuntimePlatform(Get("platform", "Android")).value_or(RuntimePlatform::Android);
}

NetworkReachability DeviceProfile::reachability() const {
    return ParseNetworkReachability(Get("reachability", "ViaLocalArea")).value_or(NetworkReachability::ViaLocalArea);
}

std::shared_ptr<const DeviceProfile> DeviceProfile::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_shared<const DeviceProfile>();
    return current;
}

void DeviceProfile::SetCurrent(DeviceProfile profile) {
    auto next = std::make_shared<const DeviceProfile>(std::move(profile));
    std::lock_guard lock(currentMutex);
    current = std::move(next);
}

void DeviceProfile::ResetCurrent() {
    std::lock_guard lock(currentMutex);
    current.reset();
}

}  // namespace engine
