// HomeScreen's start-up, identifiers, refusal and single instance, as a script and the services
// see them. The SDK stand-ins answer on their own threads; the scene carries the queue's drainer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Device.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/text/Text.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "tests/sdk/SdkFixture.h"

namespace sdktest {
namespace {

using MySdk::HomeScreen;
using services::AdMediation;
using services::Attribution;
using OptionalText = std::optional<std::string>;

class HomeScreens : public SdkFixture {
protected:
    HomeScreens() {
        AddDrainer();
        engine::StoredSettings::DeleteAll();
    }
    ~HomeScreens() override { engine::StoredSettings::DeleteAll(); }

    // A HomeScreen with a device text, not started yet.
    HomeScreen& Add(const std::string& name = "Home") {
        // The component starts at the next Step, not here, so a caller can still set fields such
        // as host or isDebug on the returned reference. The error text goes on a second object,
        // "HomeError" for the default name.
        engine::SceneObject* object = host.World().CreateObject(name);
        auto& home = *object->AddComponent<HomeScreen>();
        home.deviceText = object->AddComponent<engine::Text>();
        home.errorText = host.World().CreateObject(name + "Error")->AddComponent<engine::Text>();
        return home;
    }
    // The SDKs answer every identifier with null unless a test says otherwise.
    void Silent() {
        for (auto id : {Attribution::Id::Adid, Attribution::Id::GoogleAdId, Attribution::Id::Idfa})
            Sdk().SetId(id, std::nullopt);
    }
    Attribution& Sdk() { return Attribution::Of(host.World()); }
    AdMediation& Ads() { return AdMediation::Of(host.World()); }
    // Frames until the SDKs' threads have answered and their answers were drained.
    void Settle(int frames = 3) {
        // One round is not enough, since an answer can cause a new request: the tracking answer
        // leads to a second GetIdfa, whose own answer needs another Flush and Step. The default of
        // 3 gives four steps in all, and the last one drains what the final Flush delivered.
        for (int i = 0; i < frames; ++i) {
            host.Step();
            Sdk().Flush();
            Ads().Flush();
        }
        host.Step();
    }
    // Reads through the registered instance, so it needs a HomeScreen that has already started.
    std::string DeviceLine() { return Eval<std::string>("HomeScreen.Instanse.deviceText.text"); }
    int Count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// One start-up configuration with the address it must produce. eventsOnMain comes last and has a
// default, so rows that keep the event on the main thread leave it out.
struct StartCase {
    const char* name;
    bool isDebug;
    const char* host;
    const char* sdkVersion;
    const char* configId;
    const char* url;
    bool eventsOnMain = true;
};

TEST_F(HomeScreens, StartUp) {
    const StartCase cases[] = {
        {"Debug", true, "api.example.test", "v1", "", "https://api.example.test/service-test/v1/d41d8cd98f00b204e9800998ecf8427e"},
        {"Release", false, "h", "v9", "abc", "https://h/service/v9/900150983cd24fb0d6963f7d28e17f72"},
        {"EmptyHost", true, "", "", "abc", "https:///service-test//900150983cd24fb0d6963f7d28e17f72"},
        // The initialised event on the SDK's thread: its steps still run, on the main thread.
        {"SdkThread", true, "h", "v1", "abc", "https://h/service-test/v1/900150983cd24fb0d6963f7d28e17f72", false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched on for each case because the Release start turns it off. Starting from true
        // also makes the Release check below prove a real change.
        AppFramework::DebugLog::Enabled.store(true);
        HomeScreen::ResetStatics();
        // The Release case expects two messages to be absent, so those from the Debug case must be
        // gone.
        host.Console().Clear();
        HomeScreen& home = Add();
        home.isDebug = c.isDebug;
        home.host = c.host;
        home.sdkVersion = c.sdkVersion;
        home.AdjustConfigId = c.configId;
        home.MediationSdkKey = "key-1";
        Ads().ClearCalls();
        Ads().SetEventsOnMainThread(c.eventsOnMain);
        Sdk().ClearCalls();
        // A single frame without a Flush: the address and the three mediation calls must be there
        // before any SDK thread is waited for. The subscription has to precede Initialize, or the
        // initialised event could be missed.
        host.Step();
        EXPECT_EQ(home.ServiceUrl(), c.url);
        EXPECT_EQ(Ads().Calls(), (std::vector<std::string>{"SubscribeInitialized()", "SetSdkKey(key-1)", "Initialize()"}));
        Settle();
        const std::string environment = c.isDebug ? "sandbox" : "production";
        const auto calls = Sdk().Calls();
        const std::vector<std::string> expected = {"GetAdid()", "GetGoogleAdId()", "GetIdfa()", "RequestTrackingAuthorization()",
                                                   std::string("Start(") + c.configId + ", " + environment + ")",
                                                   "GetAttribution()"};
        // The tracking answer asks for the advertising identifier once more, at a frame of its own;
        // the ad placements' events (the ad tests follow them) come from the set-up on.
        std::vector<std::string> ordered(calls.begin(), calls.begin() + std::min<std::size_t>(4, calls.size()));
        // The first four calls must match exactly. After them GetIdfa and TrackEvent are skipped,
        // because their place among the other calls is not fixed. For example, a tail of GetIdfa,
        // Start, TrackEvent, GetAttribution shrinks to Start, GetAttribution, which makes up the
        // six expected entries. The min above keeps a run with fewer than four calls from reading
        // past the end, so it fails the comparison instead.
        for (std::size_t i = ordered.size(); i < calls.size(); ++i) {
            if (calls[i] != "GetIdfa()" && calls[i] != "TrackEvent()") ordered.push_back(calls[i]);
        }
        EXPECT_EQ(ordered, expected);
        // Restores the check that the filter gave up: one request at start and one after the
        // tracking answer.
        EXPECT_EQ(Count(calls, "GetIdfa()"), 2);
        ASSERT_TRUE(Sdk().Config());
        EXPECT_EQ(Sdk().Config()->logLevel, services::AttributionLogLevel::Verbose);
        EXPECT_TRUE(Sdk().Config()->sendInBackground);
        EXPECT_EQ(host.Console().Contains(engine::LogLevel::Info, "Mediation SDK initialized"), c.isDebug);
        EXPECT_EQ(host.Console().Contains(engine::LogLevel::Info, "The user has approved access"), c.isDebug);
        EXPECT_EQ(AppFramework::DebugLog::Enabled.load(), c.isDebug);
        // The next case's component would otherwise share the world with this one.
        host.World().DestroyImmediate(&home.GetSceneObject());
    }
}

// One identifier's journey from the stored setting through the SDK's answer. An empty optional
// means null or no key, which is distinct from an empty string throughout.
struct IdCase {
    const char* name;
    Attribution::Id id;
    const char* key;
    OptionalText stored;
    OptionalText reported;
    int status;
    OptionalText storedAfter;  // the stored setting after the answers
    int rebinds;               // requests 1006 asked for
};

// The rebind counts add one for a stored value and one for an answer that differs from it: "Same"
// gives 1, "Changed" gives 2, "NothingAtAll" gives 0. A null answer over a stored "A" leaves the
// key in place with an empty string, while the value in memory becomes null.
TEST_F(HomeScreens, Identifiers) {
    const OptionalText none;
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    std::vector<IdCase> cases;
    for (auto [id, key] : {std::pair{Attribution::Id::Adid, "adid"}, std::pair{Attribution::Id::GoogleAdId, "gaid"},
                           std::pair{Attribution::Id::Idfa, "idfa"}}) {
        cases.push_back({"New", id, key, none, "A", 3, "A", 1});
        cases.push_back({"Same", id, key, "A", "A", 3, "A", 1});
        cases.push_back({"Changed", id, key, "A", "B", 3, "B", 2});
        cases.push_back({"NullAfterStored", id, key, "A", none, 3, "", 2});
        cases.push_back({"EmptyIsNotNull", id, key, none, "", 3, "", 1});
        cases.push_back({"NothingAtAll", id, key, none, none, 3, none, 0});
    }
    cases.push_back({"NotAuthorised", Attribution::Id::Idfa, "idfa", "A", "B", 2, "A", 1});
    cases.push_back({"AllZero", Attribution::Id::Idfa, "idfa", none, zero, 3, none, 0});
    for (const IdCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.name);
        HomeScreen::ResetStatics();
        engine::StoredSettings::DeleteAll();
        // Must be written before the component starts, as the stored value is picked up then.
        if (c.stored) engine::StoredSettings::SetString(c.key, *c.stored);
        // Silent comes first because it would overwrite the answer set on the next line. With the
        // other two identifiers null and not stored, the rebind count belongs to the identifier
        // under test alone.
        Silent();
        Sdk().SetId(c.id, c.reported);
        Sdk().SetTrackingAuthorizationStatus(c.status);
        HomeScreen& home = Add();
        Settle();
        EXPECT_EQ(engine::StoredSettings::HasKey(c.key), c.storedAfter.has_value());
        if (c.storedAfter) EXPECT_EQ(engine::StoredSettings::GetString(c.key), *c.storedAfter);
        EXPECT_EQ(home.RebindRequestCounter(), c.rebinds);
        // The value expected in memory. It is the reported one, except that an Idfa answer under a
        // status other than 3, or a report equal to zero, leaves the stored value. "NotAuthorised"
        // therefore keeps "A" although "B" was reported.
        const OptionalText held = c.status == 3 || c.id != Attribution::Id::Idfa ? (c.reported == zero ? c.stored : c.reported) : c.stored;
        const std::string shown = held.value_or("");
        const std::string device = engine::Device::uniqueIdentifier();
        // The text holds the device identifier, then gaid, then adid, with a blank for a missing
        // one. Idfa is not shown, so its cases expect both last lines blank.
        EXPECT_EQ(DeviceLine(), "Device:\n" + device + "\n" + (c.id == Attribution::Id::GoogleAdId ? shown : "") + "\n" +
                                    (c.id == Attribution::Id::Adid ? shown : ""));
        // The text shows null and empty alike, so only this check tells "NullAfterStored" from
        // "EmptyIsNotNull".
        EXPECT_EQ(Eval<bool>(std::string("HomeScreen.") + c.key + " == nil"), !held.has_value());
        host.World().DestroyImmediate(&home.GetSceneObject());
    }
}

// The hold separates the answer's arrival from its use. After Release and Flush the SDK thread has
// answered, yet the script must still see nil until a Step drains the queue, so a handler may not
// write the identifier from the SDK's thread.
TEST_F(HomeScreens, AnswersApplyOnlyAtDrain) {
    Silent();
    Sdk().SetId(Attribution::Id::Adid, "late");
    Sdk().Hold(Attribution::Id::Adid);
    Add();
    Settle();
    EXPECT_TRUE(Eval<bool>("HomeScreen.adid == nil"));
    Sdk().Release(Attribution::Id::Adid);
    Sdk().Flush();
    EXPECT_TRUE(Eval<bool>("HomeScreen.adid == nil"));
    host.Step();
    EXPECT_EQ(Eval<std::string>("HomeScreen.adid"), "late");
    EXPECT_EQ(engine::StoredSettings::GetString("adid"), "late");
}

// Only status 3 leads to the second GetIdfa. The stored settings need no wiping between rounds,
// because null answers with nothing stored write no key.
TEST_F(HomeScreens, AuthorisationAsksAgain) {
    for (int status : {0, 1, 2, 3}) {
        SCOPED_TRACE(status);
        HomeScreen::ResetStatics();
        Silent();
        Sdk().SetTrackingAuthorizationStatus(status);
        Sdk().ClearCalls();
        HomeScreen& home = Add();
        Settle();
        EXPECT_EQ(Count(Sdk().Calls(), "GetIdfa()"), status == 3 ? 2 : 1);
        host.World().DestroyImmediate(&home.GetSceneObject());
    }
}

// The first InitUser runs with gaid null and is refused. An empty string is enough to pass, even
// with the other identifiers still null. The counter goes from 1 to 2, so a refused call counts as
// well.
TEST_F(HomeScreens, Refusal) {
    Silent();
    HomeScreen& home = Add();
    Settle();
    home.InitUser();
    EXPECT_EQ(home.InitRequestCounter(), 1);
    EXPECT_EQ(home.errorText.Get()->text(), HomeScreen::kRefusal);
    // Emptied by hand so that the last check shows the second call wrote no new refusal.
    home.errorText.Get()->SetText("");
    Run("HomeScreen.gaid = ''");
    home.InitUser();
    EXPECT_EQ(home.InitRequestCounter(), 2);
    EXPECT_EQ(home.errorText.Get()->text(), "");
}

// The first instance has to survive a scene load and win over a later one.
TEST_F(HomeScreens, OneInstance) {
    Silent();
    HomeScreen& first = Add("First");
    // First must have started before the load below, since its start is what keeps it alive.
    host.Step();
    // Keeps the game manager through the simulated load, as the test goes on stepping the host
    // afterwards.
    host.World().DontDestroyOnLoad(host.GameManager());
    host.World().DestroyObjectsNotKept();  // a scene load: the first survives
    ASSERT_FALSE(first.IsDestroyed());
    Add("Second");
    host.Step();
    host.Step();
    EXPECT_EQ(host.World().Find("Second"), nullptr);
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse ~= nil and HomeScreen.Instanse.sceneObject.name == 'First'"));
    // Start on the instance itself finds an instance registered: its own.
    Run("HomeScreen.Instanse:Start()");
    host.Step();
    EXPECT_EQ(host.World().Find("First"), nullptr);
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse == nil"));
}

// The identifier is class-wide, so a late answer could still set it after its object is gone.
// Destroying before Release fixes the order, and the drained answer must then be dropped.
TEST_F(HomeScreens, DestroyedBeforeAnswers) {
    Silent();
    Sdk().SetId(Attribution::Id::Adid, "late");
    Sdk().Hold(Attribution::Id::Adid);
    HomeScreen& home = Add();
    Settle();
    host.World().DestroyImmediate(&home.GetSceneObject());
    Sdk().Release(Attribution::Id::Adid);
    Sdk().Flush();
    host.Step();
    EXPECT_TRUE(Eval<bool>("HomeScreen.adid == nil"));
}

// No HomeScreen object is created: scripts reach these members through the class. A nil from
// script becomes an empty optional in C++, and invite_code differs from the unset texts by reading
// as an empty string.
TEST_F(HomeScreens, ClassWideTexts) {
    Run("HomeScreen.token = 't' HomeScreen.uid = 5");
    EXPECT_EQ(Eval<std::string>("HomeScreen.token"), "t");
    Run("HomeScreen.token = nil");
    EXPECT_FALSE(HomeScreen::token.has_value());
    EXPECT_EQ(Eval<bool>("HomeScreen.idfv == nil and HomeScreen.deviceId == nil"), true);
    EXPECT_EQ(Eval<std::string>("HomeScreen.device_id()"), engine::Device::uniqueIdentifier());
    EXPECT_EQ(Eval<std::string>("HomeScreen.invite_code"), "");
}

// Unset values are left out, while an empty string is still written, as "token" in the third case
// shows. The comparison is on the JSON text, so the order of insertion matters too.
TEST_F(HomeScreens, InsertParameters) {
    const std::string device = engine::Device::uniqueIdentifier();
    struct Case {
        const char* setup;
        std::string json;
    };
    const Case cases[] = {
        {"", R"({"ids":{"device_id":")" + device + R"("}})"},
        {"HomeScreen.uid = 12 HomeScreen.token = 'tk' HomeScreen.adid = 'ad' HomeScreen.gaid = 'ga' HomeScreen.idfa = 'fa'",
         R"({"uid":12,"token":"tk","ids":{"device_id":")" + device + R"(","adjust_id":"ad","idfa_id":"ga"}})"},
        {"HomeScreen.token = '' HomeScreen.gaid = ''", R"({"token":"","ids":{"device_id":")" + device + R"(","idfa_id":""}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        // Without this, the uid of 12 from the second case would turn up in the third.
        HomeScreen::ResetStatics();
        // d is a global on purpose, because the Eval below reads it in a separate script call.
        Run(std::string(c.setup) + " d = Dictionary_string_object.New() HomeScreen.insertParameters(d)");
        auto dictionary = Eval<std::shared_ptr<lua::ObjectDictionary>>("d");
        EXPECT_EQ(components::JsonMapper::ToJson(components::ToJsonData(*dictionary)), c.json);
    }
    // An "ids" entry that is already present raises an error rather than being replaced.
    EXPECT_NE(ErrorOf("local d = Dictionary_string_object.New() d:Add('ids', 1) HomeScreen.insertParameters(d)"), "");
}

// All thirteen keys are present in a fixed order even when the record lacks a value, which then
// appears as null. The adid comes from the class-wide identifier set here, not from the record.
TEST_F(HomeScreens, AttributionParameters) {
    services::AttributionRecord record;
    record.trackerName = "tn";
    record.network = "net";
    record.costAmount = 1.5;
    HomeScreen::adid = "ad";
    const lua::ObjectDictionary dic = HomeScreen::AttributionParameters(record);
    std::vector<std::string> keys;
    for (const auto& [key, value] : dic) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"fetch_time", "trackerName", "trackerToken", "adgroup", "network", "campaign",
                                              "clickLabel", "creative", "costType", "adid", "costCurrency",
                                              "fbInstallReferrer", "costAmount"}));
    EXPECT_EQ(std::get<std::string>(dic.Find("adid")->variant()), "ad");
    EXPECT_TRUE(dic.Find("trackerToken")->IsNull());
    EXPECT_EQ(std::get<double>(dic.Find("costAmount")->variant()), 1.5);
    record.costAmount.reset();
    EXPECT_TRUE(HomeScreen::AttributionParameters(record).Find("costAmount")->IsNull());
}

// The result is the input times 1000, held within 32 bits: 3.0e6 would give 3,000,000,000, above
// the limit of 2,147,483,647. The clamp must come before the conversion, since converting an
// out-of-range double to an integer is undefined in C++.
TEST_F(HomeScreens, FetchTimeClamps) {
    EXPECT_EQ(HomeScreen::FetchTime(1.5), 1500);
    EXPECT_EQ(HomeScreen::FetchTime(3.0e6), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(HomeScreen::FetchTime(1.0e30), std::numeric_limits<std::int32_t>::max());
}

// Each observer field accepts its own callback type or nil, and anything else raises a script
// error. The instance itself cannot be set to nil from script.
TEST_F(HomeScreens, Observers) {
    Add();
    host.Step();
    Run("HomeScreen.Instanse.bannerObserver = MySdk.BannerCallBack.New()");
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse.bannerObserver ~= nil"));
    EXPECT_NE(ErrorOf("HomeScreen.Instanse.bannerObserver = MySdk.ThemeCallBack.New()"), "");
    EXPECT_NE(ErrorOf("HomeScreen.Instanse.bannerObserver = {}"), "");
    Run("t = MySdk.ThemeCallBack.getThemeCallBack() HomeScreen.Instanse.themeObserver = t "
        "HomeScreen.Instanse.bannerObserver = nil");
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse.themeObserver == t and HomeScreen.Instanse.bannerObserver == nil"));
    EXPECT_NE(ErrorOf("HomeScreen.Instanse = nil"), "");
    EXPECT_NE(ErrorOf("HomeScreen.Instanse.themeObserver = 5"), "");
}

// A script can build the record itself: unset fields read as nil and a whole number is accepted
// for costAmount. Passing nil in place of a record raises an error.
TEST_F(HomeScreens, LuaAttributionRecord) {
    Add();
    host.Step();
    Run("r = AttributionRecord.New() r.network = 'n1' r.costAmount = 2 HomeScreen.Instanse:AttributionChangedDelegate(r)");
    EXPECT_EQ(Eval<std::string>("r.network"), "n1");
    EXPECT_TRUE(Eval<bool>("r.campaign == nil"));
    host.Step();
    EXPECT_NE(ErrorOf("HomeScreen.Instanse:AttributionChangedDelegate(nil)"), "");
}

}  // namespace
}  // namespace sdktest
