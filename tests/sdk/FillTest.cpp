// The package and device parameters as scripts and requests get them: the fills' keys, order,
// types and JSON over a table of phones, what a failing fill leaves, and the references it takes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/lua/ObjectValue.h"
#include "platform/services/java/PhoneClasses.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using services::JavaBridge;

Json DefaultDevice() {
    return Json::parse(R"json({"tz": 0, "tz_city": "UTC", "os": "android", "os_ver": "13", "sdk_int": "33",
        "fac": "Gamehost", "model": "GH Phone 1", "lang": "en_US", "network": "wifi", "network_plugin": "wifi",
        "resolution": "1080*1920", "product": "phone", "settings": "", "sim_state": 5, "device_product": "ghphone1",
        "device_type": "user", "bp_ro_product_cpu_abi": "arm64-v8a", "mcc": "310",
        "user_agent": "Mozilla/5.0 (Linux; Android 13; GH Phone 1)"})json");
}

Json DefaultPackage() {
    return Json::parse(R"({"pgtype": 0, "pgname": "com.gamehost.game", "pgvercode": "1", "pgverstring": "1.0",
        "sdk_ver": "1.0.1", "sdk_edition": "cd_2", "pg_setting_version": 0, "is_reconnect": false})");
}

class Fills : public sdktest::SdkFixture {
protected:
    // The request body scripts build: the device entry, then the eight package keys.
    std::string FillJson() {
        Run("d = Dictionary_string_object.New() DeviceInfo.insertParameters(d) PackageInfo.insertParameters(d)");
        auto dictionary = Eval<std::shared_ptr<lua::ObjectDictionary>>("d");
        return Json::parse(components::JsonMapper::ToJson(components::ToJsonData(*dictionary))).dump();
    }
    // Keys whose single-value function gives another value than the fill stored.
    std::string Disagreeing() {
        return Eval<std::string>(R"((function()
            local off = {}
            for _, k in ipairs(d.device.Keys) do
                if DeviceInfo[k]() ~= d.device[k] then off[#off + 1] = k end
            end
            for _, k in ipairs(d.Keys) do
                if k ~= "device" and PackageInfo[k]() ~= d[k] then off[#off + 1] = k end
            end
            return table.concat(off, ",")
        end)())");
    }
};

TEST_F(Fills, KeysOrderAndTypesOverPhones) {
    struct Case {
        const char* name;
        const char* profile;
        const char* device;   // the keys that differ from the defaults
        const char* package;
        std::function<void(testsupport::TestHost&)> setup;
    };
    const Case cases[] = {
        {"defaults", "{}", "{}", "{}", {}},
        {"development build", "{}", "{}", R"({"pgtype": 1})", [](testsupport::TestHost&) { SetDevelopmentBuild(true); }},
        {"script statics", "{}", "{}", R"({"pg_setting_version": 3, "is_reconnect": true})",
         [](testsupport::TestHost& h) { h.RunLua("PackageInfo._pg_setting_version = 3 PackageInfo._is_reconnect = true"); }},
        {"UTC+05:30", R"({"timeZone": "Asia/Kolkata", "timeZoneOffsetSeconds": 19800})",
         R"({"tz": 5, "tz_city": "Asia/Kolkata"})", "{}", {}},
        {"UTC-03:30", R"({"timeZone": "America/St_Johns", "timeZoneOffsetSeconds": -12600})",
         R"({"tz": -3, "tz_city": "America/St_Johns"})", "{}", {}},
        {"UTC-08:00 with daylight saving", R"({"timeZone": "America/Los_Angeles", "timeZoneOffsetSeconds": -28800})",
         R"({"tz": -8, "tz_city": "America/Los_Angeles"})", "{}", {}},
        {"three-part locale", R"({"language": "zh_CN_#Hans"})", R"({"lang": "zh_CN"})", "{}", {}},
        {"hyphenated locale", R"({"language": "zh-CN-#Hans"})", R"({"lang": "zh_CN"})", "{}", {}},
        {"two-part locale", R"({"language": "en_US"})", R"({"lang": "en_US"})", "{}", {}},
        {"language only", R"({"language": "en"})", R"({"lang": "en"})", "{}", {}},
        {"empty locale", R"({"language": ""})", R"({"lang": ""})", "{}", {}},
        {"null locale", R"({"language": null})", R"({"lang": null})", "{}", {}},
        {"accented maker", R"({"manufacturer": "  \u00d1okia \u00c7orp "})", R"({"fac": "okia  orp"})", "{}", {}},
        {"maker past the BMP", R"({"manufacturer": "Fab\ud83d\ude00X"})", R"({"fac": "Fab  X"})", "{}", {}},
        {"null maker", R"({"manufacturer": null})", R"({"fac": ""})", "{}", {}},
        {"640 by 960", R"({"screenWidth": 640, "screenHeight": 960})", R"({"resolution": "640*960"})", "{}", {}},
        {"null texts", R"({"timeZone": null, "osVersion": null, "networkType": null, "networkPlugin": null,
            "product": null, "settings": null, "deviceProduct": null, "deviceType": null, "cpuAbi": null,
            "mcc": null, "userAgent": null})",
         R"({"tz_city": null, "os_ver": null, "network": null, "network_plugin": null, "product": null,
            "settings": null, "device_product": null, "device_type": null, "bp_ro_product_cpu_abi": null,
            "mcc": null, "user_agent": null})",
         "{}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseProfile(c.profile);
        MySdk::DeviceInfo::ResetLocalTimeZone();
        MySdk::PackageInfo::ResetStatics();
        SetDevelopmentBuild(false);
        if (c.setup) c.setup(host);
        const auto before = JavaBridge::OpenReferences();
        Json expected = Json::object();
        expected["device"] = DefaultDevice();
        const Json device = Json::parse(c.device), package = DefaultPackage(), changed = Json::parse(c.package);
        for (const auto& [key, value] : device.items()) expected["device"][key] = value;
        for (const auto& [key, value] : package.items()) expected[key] = value;
        for (const auto& [key, value] : changed.items()) expected[key] = value;
        EXPECT_EQ(FillJson(), expected.dump());
        EXPECT_EQ(Disagreeing(), "");
        EXPECT_EQ(JavaBridge::OpenReferences(), before);
    }
}

TEST_F(Fills, LuaTypesOfTheStoredValues) {
    Run("d = Dictionary_string_object.New() DeviceInfo.insertParameters(d) PackageInfo.insertParameters(d)");
    EXPECT_EQ(Eval<std::string>("type(d.device.tz) .. type(d.device.sim_state) .. type(d.pgtype) .. "
                                "type(d.pg_setting_version)"),
              "numbernumbernumbernumber");
    EXPECT_EQ(Eval<std::string>("type(d.device.sdk_int) .. type(d.pgvercode)"), "stringstring");
    EXPECT_EQ(Eval<std::string>("type(d.is_reconnect)"), "boolean");
    EXPECT_EQ(Eval<std::string>("tostring(d.device)"), "Dictionary_string_object");
    UseProfile(R"({"mcc": null})");
    EXPECT_TRUE(Eval<bool>("DeviceInfo.mcc() == nil"));
}

TEST_F(Fills, ShortAndLongFormsTogether) {
    UseProfile(R"({"versionCode": 42})");
    Run(R"(d = Dictionary_string_object.New() PackageInfo.insertParameters(d) PackageInfo.insertParametersWhite(d)
           a = Dictionary_string_object.New() DeviceInfo.insertParameters(a)
           b = Dictionary_string_object.New() DeviceInfo.insertParametersWhite(b))");
    EXPECT_EQ(Eval<int>("d.Count"), 10);
    EXPECT_EQ(Eval<std::string>("table.concat(d.Keys, ',')"),
              "pgtype,pgname,pgvercode,pgverstring,sdk_ver,sdk_edition,pg_setting_version,is_reconnect,pkg,ver");
    EXPECT_TRUE(Eval<bool>("d.pkg == d.pgname and d.ver == d.pgverstring"));
    EXPECT_EQ(Eval<std::string>("d.pgvercode"), "42");
    auto a = Eval<std::shared_ptr<lua::ObjectDictionary>>("a");
    auto b = Eval<std::shared_ptr<lua::ObjectDictionary>>("b");
    EXPECT_EQ(components::JsonMapper::ToJson(components::ToJsonData(*a)),
              components::JsonMapper::ToJson(components::ToJsonData(*b)));
}

TEST_F(Fills, ShortPackageFormMakesNoJavaCall) {
    JavaBridge::Unregister(services::kPlayerClass);
    Run("w = Dictionary_string_object.New() PackageInfo.insertParametersWhite(w)");
    EXPECT_EQ(Eval<std::string>("table.concat(w.Keys, ',')"), "pkg,ver");
    EXPECT_EQ(ErrorOf("PackageInfo.pgvercode()"),
              "java.lang.ClassNotFoundException: com.gamehost.player.GamePlayer");
}

TEST_F(Fills, FailuresKeepWhatCameBefore) {
    struct Case {
        const char* name;
        const char* profile;
        std::function<void()> bridge;  // failures to set
        const char* chunk;             // fills `d`, made fresh before it
        const char* error;
        const char* keys;         // of d afterwards
        const char* deviceKeys;   // of d.device, when it is a dictionary
    };
    const char* kBeforeNetwork = "tz,tz_city,os,os_ver,sdk_int,fac,model,lang";
    const Case cases[] = {
        {"package, no activity", R"({"hasActivity": false})", {}, "PackageInfo.insertParameters(d)",
         "java.lang.NullPointerException: method 'getPackageManager' used on a null object", "pgtype,pgname", ""},
        {"device, no activity", R"({"hasActivity": false})", {}, "DeviceInfo.insertParameters(d)",
         "java.lang.NullPointerException: GetAndroid_network was given a null activity", "device", kBeforeNetwork},
        {"package not found", "{}",
         [] {
             JavaBridge::Fail("android.content.pm.PackageManager", "getPackageInfo",
                              "android.content.pm.PackageManager$NameNotFoundException", "com.gamehost.game");
         },
         "PackageInfo.insertParameters(d)",
         "android.content.pm.PackageManager$NameNotFoundException: com.gamehost.game", "pgtype,pgname", ""},
        {"helper raises", "{}",
         [] {
             JavaBridge::Fail("com.systemproperties.SystemPropertiesHelper", "createSettings",
                              "java.lang.SecurityException", "settings are not readable");
         },
         "DeviceInfo.insertParametersWhite(d)", "java.lang.SecurityException: settings are not readable", "device",
         "tz,tz_city,os,os_ver,sdk_int,fac,model,lang,network,network_plugin,resolution,product"},
        {"package key present", "{}", {}, "d:Add('pgname', 1) PackageInfo.insertParameters(d)",
         "PackageInfo.insertParameters: duplicate key: 'pgname'", "pgname,pgtype", ""},
        {"device key present", "{}", {}, "d:Add('device', 1) DeviceInfo.insertParameters(d)",
         "DeviceInfo.insertParameters: duplicate key: 'device'", "device", ""},
        {"package twice", "{}", {}, "PackageInfo.insertParameters(d) PackageInfo.insertParameters(d)",
         "PackageInfo.insertParameters: duplicate key: 'pgtype'",
         "pgtype,pgname,pgvercode,pgverstring,sdk_ver,sdk_edition,pg_setting_version,is_reconnect", ""},
        {"both device fills", "{}", {}, "DeviceInfo.insertParameters(d) DeviceInfo.insertParametersWhite(d)",
         "DeviceInfo.insertParametersWhite: duplicate key: 'device'", "device",
         "tz,tz_city,os,os_ver,sdk_int,fac,model,lang,network,network_plugin,resolution,product,settings,"
         "sim_state,device_product,device_type,bp_ro_product_cpu_abi,mcc,user_agent"},
        {"package nil", "{}", {}, "PackageInfo.insertParameters(nil)",
         "PackageInfo.insertParameters: null argument: dic must not be nil", "", ""},
        {"device nil", "{}", {}, "DeviceInfo.insertParametersWhite(nil)",
         "DeviceInfo.insertParametersWhite: null argument: dic must not be nil", "", ""},
        {"not a dictionary", "{}", {}, "DeviceInfo.insertParameters({})",
         "bad argument #1 to 'DeviceInfo.insertParameters' (Dictionary_string_object expected, got table)", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseProfile(c.profile);
        JavaBridge::Reset();
        if (c.bridge) c.bridge();
        const auto before = JavaBridge::OpenReferences();
        Run("d = Dictionary_string_object.New()");
        EXPECT_EQ(ErrorOf(c.chunk), c.error);
        EXPECT_EQ(Eval<std::string>("table.concat(d.Keys, ',')"), c.keys);
        EXPECT_EQ(Eval<std::string>("type(d.device) == 'userdata' and table.concat(d.device.Keys, ',') or ''"),
                  c.deviceKeys);
        EXPECT_EQ(JavaBridge::OpenReferences(), before);
    }
    EXPECT_EQ(Eval<int>("(function() local d = Dictionary_string_object.New() d:Add('device', 1) "
                        "pcall(DeviceInfo.insertParameters, d) return d.device end)()"),
              1)
        << "a present device entry is left as it was";
}

TEST_F(Fills, ScriptHoldsTheActivityUntilCollected) {
    const auto before = JavaBridge::OpenReferences();
    Run("a = DeviceInfo.GetMainActivity()");
    EXPECT_EQ(JavaBridge::OpenReferences(), before + 1);
    EXPECT_EQ(Eval<std::string>("tostring(a)"), "JavaObject com.gamehost.player.GameActivity");
    Run("a = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(JavaBridge::OpenReferences(), before);
    Run("b = DeviceInfo.GetMainActivity() b:Dispose() b:Dispose()");
    EXPECT_EQ(JavaBridge::OpenReferences(), before) << "Dispose releases at once, once";
    UseProfile(R"({"hasActivity": false})");
    EXPECT_TRUE(Eval<bool>("DeviceInfo.GetMainActivity() == nil"));
    EXPECT_EQ(JavaBridge::OpenReferences(), before);
}

TEST_F(Fills, OnlyTheTimeZoneOffsetIsKept) {
    UseProfile(R"({"timeZone": "Asia/Kolkata", "timeZoneOffsetSeconds": 19800, "versionCode": 42})");
    EXPECT_EQ(Eval<int>("DeviceInfo.tz()"), 5);
    EXPECT_EQ(Eval<std::string>("PackageInfo.pgvercode()"), "42");
    UseProfile(R"({"timeZone": "America/Los_Angeles", "timeZoneOffsetSeconds": -28800, "versionCode": 7})");
    EXPECT_EQ(Eval<int>("DeviceInfo.tz()"), 5) << "the zone is taken once";
    EXPECT_EQ(Eval<std::string>("DeviceInfo.tz_city()"), "America/Los_Angeles");
    EXPECT_EQ(Eval<std::string>("PackageInfo.pgvercode()"), "7");
    MySdk::DeviceInfo::ResetLocalTimeZone();
    EXPECT_EQ(Eval<int>("DeviceInfo.tz()"), -8);
}

TEST_F(Fills, CountryCodeOfTheCulture) {
    struct Case {
        const char* profile;
        const char* result;  // or the error
    };
    const Case cases[] = {
        {R"({"culture": "en-US"})", "us"},
        {R"({"culture": "pt-BR"})", "br"},
        {R"({"culture": "en"})", "culture 'en' names no region"},
        {R"({"culture": "en", "platform": "WindowsEditor"})", ""},
        {R"({"culture": "en", "platform": "OSXEditor"})", "culture 'en' names no region"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        UseProfile(c.profile);
        EXPECT_EQ(Eval<std::string>("select(2, pcall(DeviceInfo.GetCountryCode))"), c.result);
    }
}

TEST_F(Fills, ScriptsSetThePackageStatics) {
    EXPECT_EQ(Eval<std::string>("PackageInfo._sdk_ver .. ' ' .. PackageInfo._sdk_edition"), "1.0.1 cd_2");
    Run("PackageInfo._sdk_ver = '2.0' PackageInfo._sdk_edition = 'x'");
    EXPECT_EQ(Eval<std::string>("PackageInfo.sdk_ver() .. ' ' .. PackageInfo.sdk_edition()"), "2.0 x");
    EXPECT_EQ(ErrorOf("PackageInfo.pgtype(1)"), "no form of PackageInfo.pgtype takes 1 argument");
}

TEST_F(Fills, DeviceFactsFollowTheProfile) {
    EXPECT_EQ(Eval<std::string>("Device.uniqueIdentifier"), "5f0c2a9e4b7d4c1e8a3f6b2d9c0e7a14");
    UseProfile(R"({"deviceUniqueIdentifier": "abc", "deviceModel": "Pad 2"})");
    EXPECT_EQ(Eval<std::string>("Device.uniqueIdentifier .. ' ' .. Device.model .. ' ' .. DeviceInfo.model()"),
              "abc Pad 2 Pad 2");
    EXPECT_EQ(ErrorOf("Device.model = 'x'"), "Device.model is read-only");
}

}  // namespace
