#include "src/sdk/DeviceInfo.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/Device.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/text/Culture.h"
#include "platform/lua/Collections.h"
#include "platform/services/java/JavaClass.h"
#include "src/sdk/Activity.h"

namespace MySdk {

namespace {

using services::JavaClass;
using services::JavaObject;
using Text = DeviceInfo::Text;

constexpr const char* kBuild = "android.os.Build";
constexpr const char* kVersion = "android.os.Build$VERSION";
constexpr const char* kNetwork = "com.network.NetworkUtils";
constexpr const char* kHelper = "com.systemproperties.SystemPropertiesHelper";

std::mutex zoneMutex;
std::optional<std::int32_t> localZoneSeconds;

Text StaticText(const char* className, const char* field) {
    return JavaClass(className).GetStatic<Text>(field);
}

// A static text query that takes the activity, as its only argument.
Text WithActivity(const char* className, const char* method) {
    JavaObject activity = CurrentActivity();
    return JavaClass(className).CallStatic<Text>(method, {activity.AsArgument()});
}

// Text of a default object: "getDefault" on the class, then `reader` on the result.
Text OfDefault(const char* className, const char* reader) {
    JavaObject object = JavaClass(className).CallStatic<JavaObject>("getDefault");
    return object.Call<Text>(reader);
}

lua::ObjectValue Stored(const Text& text) {
    if (!text) return nullptr;
    return *text;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// One entry of the table, in its order: the key, and the value as stored.
struct Entry {
    const char* key;
    lua::ObjectValue (*value)();
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"tz", [] { return lua::ObjectValue(DeviceInfo::tz()); }},
        {"tz_city", [] { return Stored(DeviceInfo::tz_city()); }},
        {"os", [] { return lua::ObjectValue(DeviceInfo::os()); }},
        {"os_ver", [] { return Stored(DeviceInfo::os_ver()); }},
        {"sdk_int", [] { return lua::ObjectValue(DeviceInfo::sdk_int()); }},
        {"fac", [] { return lua::ObjectValue(DeviceInfo::fac()); }},
        {"model", [] { return lua::ObjectValue(DeviceInfo::model()); }},
        {"lang", [] { return Stored(DeviceInfo::lang()); }},
        {"network", [] { return Stored(DeviceInfo::network()); }},
        {"network_plugin", [] { return Stored(DeviceInfo::network_plugin()); }},
        {"resolution", [] { return lua::ObjectValue(DeviceInfo::resolution()); }},
        {"product", [] { return Stored(DeviceInfo::product()); }},
        {"settings", [] { return Stored(DeviceInfo::settings()); }},
        {"sim_state", [] { return lua::ObjectValue(DeviceInfo::sim_state()); }},
        {"device_product", [] { return Stored(DeviceInfo::device_product()); }},
        {"device_type", [] { return Stored(DeviceInfo::device_type()); }},
        {"bp_ro_product_cpu_abi", [] { return Stored(DeviceInfo::bp_ro_product_cpu_abi()); }},
        {"mcc", [] { return Stored(DeviceInfo::mcc()); }},
        {"user_agent", [] { return Stored(DeviceInfo::user_agent()); }},
    };
    return entries;
}

// A null text joins the line as nothing.
std::string LogText(const lua::ObjectValue& value) {
    const auto& v = value.variant();
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&v)) return std::to_string(*number);
    return "";
}

}  // namespace

void DeviceInfo::Fill(const char* where, lua::ObjectDictionary& dic) {
    auto device = std::make_shared<lua::ObjectDictionary>();
    lua::DictionaryAdd(where, dic, std::string("device"), lua::ObjectValue::Of(device));
    for (const Entry& entry : Entries()) lua::DictionaryAdd(where, *device, std::string(entry.key), entry.value());
}

void DeviceInfo::insertParameters(lua::ObjectDictionary& dic) { Fill("DeviceInfo.insertParameters", dic); }

void DeviceInfo::insertParametersWhite(lua::ObjectDictionary& dic) { Fill("DeviceInfo.insertParametersWhite", dic); }

JavaObject DeviceInfo::GetMainActivity() { return CurrentActivity(); }

std::string DeviceInfo::GetCountryCode() {
    if (engine::Application::platform() == engine::RuntimePlatform::WindowsEditor) return "";
    return engine::AsciiLower(engine::Culture::RegionTwoLetterName(engine::Culture::CurrentName()));
}

std::int32_t DeviceInfo::tz() {
    std::lock_guard lock(zoneMutex);
    if (!localZoneSeconds) localZoneSeconds = engine::DeviceProfile::Current()->Get("timeZoneOffsetSeconds", 0);
    return *localZoneSeconds / 3600;
}

void DeviceInfo::ResetLocalTimeZone() {
    std::lock_guard lock(zoneMutex);
    localZoneSeconds.reset();
}

Text DeviceInfo::tz_city() { return OfDefault("java.util.TimeZone", "getID"); }

Text DeviceInfo::os_ver() { return StaticText(kVersion, "RELEASE"); }

std::string DeviceInfo::sdk_int() { return std::to_string(JavaClass(kVersion).GetStatic<std::int32_t>("SDK_INT")); }

std::string DeviceInfo::fac() { return AsciiOnly(StaticText(kBuild, "MANUFACTURER")); }

std::string DeviceInfo::model() { return engine::Device::model(); }

Text DeviceInfo::lang() { return ShortLanguage(OfDefault("java.util.Locale", "toString")); }

Text DeviceInfo::network() { return WithActivity(kNetwork, "GetAndroid_network"); }

Text DeviceInfo::network_plugin() { return JavaClass(kNetwork).CallStatic<Text>("GetAndroid_network_plugin"); }

std::string DeviceInfo::resolution() {
    return std::to_string(engine::Screen::width()) + "*" + std::to_string(engine::Screen::height());
}

Text DeviceInfo::product() {
    return JavaClass(kHelper).CallStatic<Text>("getSystemProperties", {std::string("ro.build.characteristics")});
}

Text DeviceInfo::settings() { return WithActivity(kHelper, "createSettings"); }

std::int32_t DeviceInfo::sim_state() {
    JavaObject activity = CurrentActivity();
    return JavaClass(kHelper).CallStatic<std::int32_t>("getSimState", {activity.AsArgument()});
}

Text DeviceInfo::device_product() { return StaticText(kBuild, "PRODUCT"); }

Text DeviceInfo::device_type() { return StaticText(kBuild, "TYPE"); }

Text DeviceInfo::bp_ro_product_cpu_abi() { return StaticText(kBuild, "CPU_ABI"); }

Text DeviceInfo::mcc() { return WithActivity(kHelper, "getMCC"); }

Text DeviceInfo::user_agent() { return JavaClass(kHelper).CallStatic<Text>("getUserAgent"); }

std::string DeviceInfo::AsciiOnly(const Text& text) {
    if (!text || text->empty()) return "";
    std::string ascii;
    for (char16_t unit : engine::ToUtf16(*text)) ascii += unit < 0x80 ? static_cast<char>(unit) : ' ';
    const char* space = " \t\n\v\f\r";
    const std::size_t first = ascii.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return ascii.substr(first, ascii.find_last_not_of(space) - first + 1);
}

Text DeviceInfo::ShortLanguage(const Text& locale) {
    if (!locale || locale->empty()) return locale;
    std::string replaced = *locale;
    std::replace(replaced.begin(), replaced.end(), '-', '_');
    std::vector<std::string> parts = SplitAt(replaced, '_');
    if (parts.size() >= 3) return parts[0] + "_" + parts[1];
    return replaced;
}

void DeviceInfo::LogParameters() {
    for (const Entry& entry : Entries()) engine::Console::Log(std::string(entry.key) + ": " + LogText(entry.value()));
}

void DeviceInfo::Start() {
    if (engine::Application::platform() != engine::RuntimePlatform::WindowsEditor) LogParameters();
}

}  // namespace MySdk
