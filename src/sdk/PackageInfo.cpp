#include "src/sdk/PackageInfo.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Console.h"
#include "platform/lua/Collections.h"
#include "src/sdk/Activity.h"

namespace MySdk {

namespace {
constexpr const char* kInsert = "PackageInfo.insertParameters";
constexpr const char* kInsertWhite = "PackageInfo.insertParametersWhite";

void Add(const char* where, lua::ObjectDictionary& dic, const char* key, lua::ObjectValue value) {
    lua::DictionaryAdd(where, dic, std::string(key), std::move(value));
}
}  // namespace

void PackageInfo::ResetStatics() {
    _sdk_ver = "1.0.1";
    _sdk_edition = "cd_2";
    _pg_setting_version = 0;
    _is_reconnect = false;
}

void PackageInfo::insertParameters(lua::ObjectDictionary& dic) {
    Add(kInsert, dic, "pgtype", pgtype());
    Add(kInsert, dic, "pgname", pgname());
    Add(kInsert, dic, "pgvercode", pgvercode());
    Add(kInsert, dic, "pgverstring", pgverstring());
    Add(kInsert, dic, "sdk_ver", sdk_ver());
    Add(kInsert, dic, "sdk_edition", sdk_edition());
    Add(kInsert, dic, "pg_setting_version", pg_setting_version());
    Add(kInsert, dic, "is_reconnect", is_reconnect());
}

void PackageInfo::insertParametersWhite(lua::ObjectDictionary& dic) {
    Add(kInsertWhite, dic, "pkg", pgname());
    Add(kInsertWhite, dic, "ver", pgverstring());
}

std::int32_t PackageInfo::pgtype() { return engine::Application::isDevelopmentBuild() ? 1 : 0; }

std::string PackageInfo::pgname() { return engine::Application::identifier(); }

std::string PackageInfo::pgvercode() {
    services::JavaObject activity = CurrentActivity();
    services::JavaObject manager = activity.Call<services::JavaObject>("getPackageManager");
    std::optional<std::string> name = activity.Call<std::optional<std::string>>("getPackageName");
    services::JavaObject info =
        manager.Call<services::JavaObject>("getPackageInfo", {name ? services::JavaValue(*name) : std::monostate{}, 0});
    return std::to_string(info.Get<std::int32_t>("versionCode"));
}

std::string PackageInfo::pgverstring() { return engine::Application::version(); }

void PackageInfo::LogParameters() {
    using engine::Console;
    Console::Log("pgtype: " + std::to_string(pgtype()));
    Console::Log("pgname: " + pgname());
    Console::Log("pgvercode: " + pgvercode());
    Console::Log("pgverstring: " + pgverstring());
    Console::Log("sdk_ver: " + _sdk_ver);
    Console::Log("sdk_edition: " + _sdk_edition);
    Console::Log("pg_setting_version: " + std::to_string(_pg_setting_version));
    Console::Log(std::string("is_reconnect: ") + (_is_reconnect ? "True" : "False"));
}

void PackageInfo::Start() {
    if (engine::Application::platform() != engine::RuntimePlatform::WindowsEditor) LogParameters();
}

}  // namespace MySdk
