#include <memory>

#include "platform/lua/Class.h"
#include "src/bind/SdkBind.h"
#include "src/sdk/DictionaryArgument.h"
#include "src/sdk/PackageInfo.h"

namespace bind {

void RegisterPackageInfo(lua::State& state) {
    using MySdk::PackageInfo;
    using Dictionary = std::shared_ptr<lua::ObjectDictionary>;
    lua::Class<PackageInfo, engine::Behaviour>(state, "PackageInfo")
        .Static("insertParameters",
                [](const Dictionary& dic) {
                    PackageInfo::insertParameters(MySdk::DictionaryArgument("PackageInfo.insertParameters", dic));
                })
        .Static("insertParametersWhite",
                [](const Dictionary& dic) {
                    PackageInfo::insertParametersWhite(
                        MySdk::DictionaryArgument("PackageInfo.insertParametersWhite", dic));
                })
        .Static("pgtype", &PackageInfo::pgtype)
        .Static("pgname", &PackageInfo::pgname)
        .Static("pgvercode", &PackageInfo::pgvercode)
        .Static("pgverstring", &PackageInfo::pgverstring)
        .Static("sdk_ver", &PackageInfo::sdk_ver)
        .Static("sdk_edition", &PackageInfo::sdk_edition)
        .Static("pg_setting_version", &PackageInfo::pg_setting_version)
        .Static("is_reconnect", &PackageInfo::is_reconnect)
        .StaticVariable("_sdk_ver", &PackageInfo::_sdk_ver)
        .StaticVariable("_sdk_edition", &PackageInfo::_sdk_edition)
        .StaticVariable("_pg_setting_version", &PackageInfo::_pg_setting_version)
        .StaticVariable("_is_reconnect", &PackageInfo::_is_reconnect);
}

}  // namespace bind
