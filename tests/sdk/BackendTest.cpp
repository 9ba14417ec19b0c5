// HomeScreen's backend requests against the local HTTPS server. Spacing is measured in engine
// time: short frames of exact length, noting the frame in which each request reached the server.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/LogPost/LogPost.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/BackendServer.h"

namespace sdktest {
namespace {

using engine::LogLevel;
using MySdk::HomeScreen;
using testsupport::TestHttpServer;
using namespace std::chrono_literals;
using OptionalText = std::optional<std::string>;

constexpr float kFrame = 0.05f;
const char* const kToken = "tok+/=en";

std::string Ok1001(const std::string& data) { return R"({"code":0,"data":{"uid":42,"token":")" + std::string(kToken) + R"(")" + data + "}}"; }

class Backend : public SdkFixture {
protected:
    Backend() {
        AddDrainer();
        engine::StoredSettings::DeleteAll();
        UseProfile(R"({"deviceUniqueIdentifier": "dev-1", "mcc": null})");
        for (auto id : {services::Attribution::Id::Adid, services::Attribution::Id::GoogleAdId, services::Attribution::Id::Idfa})
            services::Attribution::Of(host.World()).SetId(id, std::nullopt);
    }
    ~Backend() override {
        engine::StoredSettings::DeleteAll();
        AppFramework::DebugLog::Enabled = true;
    }

    // A started HomeScreen on the server, with its panel texts and Lua observers that note calls.
    HomeScreen& Start(bool trust = true, int port = 0) {
        if (trust) host.TrustCaFile(backend.caFile());
        engine::SceneObject* object = host.World().CreateObject("Home");
        auto& home = *object->AddComponent<HomeScreen>();
        home.host = port ? "127.0.0.1:" + std::to_string(port) : backend.host();
        home.AdjustConfigId = testsupport::BackendServer::kConfigId;
        for (auto* text : {&home.requestText, &home.responsetText, &home.errorText})
            *text = host.World().CreateObject("Text")->AddComponent<engine::Text>();
        // The SDKs' identifier answers land first, so none overwrites the identifier set below
        // and starts a user of its own.
        for (int i = 0; i < 3; ++i) {
            host.Step(kFrame);
            services::Attribution::Of(host.World()).Flush();
            services::AdMediation::Of(host.World()).Flush();
        }
        host.Step(kFrame);
        Run("seen = {} local t = MySdk.ThemeCallBack.New() t.OnTheme_Lua = function(v) seen[#seen + 1] = 'theme:' .. tostring(v) end "
            "local i = MySdk.InviteCallBack.New() i.OnCode_Lua = function(c) seen[#seen + 1] = 'code:' .. c end "
            "HomeScreen.Instanse.themeObserver = t HomeScreen.Instanse.inviteObserver = i");
        HomeScreen::adid = "ad-1";
        host.Console().Clear();
        return home;
    }

    void Answers(const std::string& code, std::vector<TestHttpServer::Response> answers) {
        backend.Answers(code, std::move(answers));
    }
    // The start-up's own upload (the attribution record, sent once a user exists) left out.
    static bool StartUpUpload(const TestHttpServer::Request& request) {
        return request.Header("X-Forwarded") == "1004" && request.body.find("sdk_adjust_attribution") != std::string::npos;
    }
    std::vector<TestHttpServer::Request> RequestsOf(const std::string& code) const {
        auto requests = backend.RequestsOf(code);
        std::erase_if(requests, StartUpUpload);
        return requests;
    }
    static TestHttpServer::Response Json(std::string body, int status = 200) { return testsupport::BackendServer::Json(std::move(body), status); }

    void Frame(float seconds = kFrame) {
        host.Step(seconds);
        if (server.WaitForRequests(arrivals.size() + 1, 20ms)) {
            const auto requests = server.Requests();
            for (std::size_t i = arrivals.size(); i < requests.size(); ++i)
                arrivals.push_back({StartUpUpload(requests[i]) ? "" : requests[i].Header("X-Forwarded"),
                                    engine::Time::realtimeSinceStartup()});
        }
    }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
    std::vector<double> TimesOf(const std::string& code) {
        std::vector<double> times;
        for (const auto& [c, t] : arrivals)
            if (c == code) times.push_back(t);
        return times;
    }
    std::string Seen() { return Eval<std::string>("table.concat(seen, ' ')"); }
    std::string Panel(const engine::Ref<engine::Text>& text) { return text.Get()->text(); }
    static void ExpectGaps(const std::vector<double>& times, double gap, std::size_t count) {
        ASSERT_EQ(times.size(), count);
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], gap - 1e-6) << i;
            EXPECT_LE(times[i] - times[i - 1], gap + 10 * kFrame) << i;
        }
    }

    testsupport::BackendServer backend;
    testsupport::TestCa& ca = backend.ca;
    TestHttpServer& server = backend.server;
    std::vector<std::pair<std::string, double>> arrivals;
};

struct TrustCase {
    const char* name;
    bool trust;
    const char* certifiedName;
};

class RefusedServer : public Backend, public testing::WithParamInterface<TrustCase> {};

// The handshake fails before any request reaches the server; 1001 shows the TLS error and retries.
TEST_P(RefusedServer, IsATlsErrorAndRetried) {
    const TrustCase& c = GetParam();
    const auto files = ca.IssueServer(c.certifiedName, "refused");
    TestHttpServer refusing{TestHttpServer::Tls{files.certificateFile, files.keyFile}};
    auto& home = Start(c.trust, refusing.Port());
    home.InitUser();
    StepFor(3.0);
    EXPECT_EQ(refusing.RequestCount(), 0u);
    EXPECT_EQ(Panel(home.errorText), "Error:\nUnable to complete SSL connection");
    EXPECT_EQ(host.Console().Texts(LogLevel::Error),
              std::vector<std::string>(2, "Error: Unable to complete SSL connection"));
}

INSTANTIATE_TEST_SUITE_P(Trust, RefusedServer,
                         testing::Values(TrustCase{"CaNotTrusted", false, "127.0.0.1"},
                                         TrustCase{"OtherName", true, "other.test"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes as sent: key order, "pgvercode" and "sdk_int" as strings, the profile's null. A
// second start, with a user record stored, puts "uid" and "token" first.
TEST_F(Backend, StartUserBodyAndHeaders) {
    auto& home = Start();
    Answers("1001", {Json(Ok1001(""))});
    home.InitUser();
    StepFor(1.0);
    ASSERT_EQ(HomeScreen::uid, 42);
    home.InitUser();
    StepFor(1.0);
    const auto requests = RequestsOf("1001");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        std::vector<std::string> ours;
        for (const auto& [name, value] : r.headers)
            if (name == "Content-Type" || name == "X-Forwarded") ours.push_back(name + "=" + value);
        EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type=application/json", "X-Forwarded=1001"}));
    }
    const std::string rest =
        R"("ids":{"device_id":"dev-1","adjust_id":"ad-1"},"device":{"tz":0,"tz_city":"UTC","os":"android",)"
        R"("os_ver":"13","sdk_int":"33","fac":"Gamehost","model":"GH Phone 1","lang":"en_US","network":"wifi",)"
        R"("network_plugin":"wifi","resolution":"1080*1920","product":"phone","settings":"","sim_state":5,)"
        R"("device_product":"ghphone1","device_type":"user","bp_ro_product_cpu_abi":"arm64-v8a","mcc":null,)"
        R"x("user_agent":"Mozilla/5.0 (Linux; Android 13; GH Phone 1)"},"pgtype":0,"pgname":"com.gamehost.game",)x"
        R"("pgvercode":"1","pgverstring":"1.0","sdk_ver":"1.0.1","sdk_edition":"cd_2","pg_setting_version":0,)"
        R"("is_reconnect":false})";
    EXPECT_EQ(requests[0].body, "{" + rest);
    EXPECT_EQ(requests[1].body, std::string(R"({"uid":42,"token":")") + kToken + R"(",)" + rest);
    EXPECT_EQ(Panel(home.requestText), "Request:\n初始化");
}

struct AnswerCase {
    const char* name;
    std::string response;
    std::int64_t uid;
    OptionalText token;
    bool theme;
    const char* invite;
    const char* seen;
    const char* panel;
    bool riskCheck;
    const char* error;  // a fragment of the engine's error line, or ""
};

class StartUserAnswers : public Backend, public testing::WithParamInterface<AnswerCase> {};

TEST_P(StartUserAnswers, StoreNotifyAndShow) {
    const AnswerCase& c = GetParam();
    auto& home = Start();
    HomeScreen::theme = true;
    HomeScreen::invite_code = "old";
    Answers("1001", {Json(c.response)});
    Answers("1002", {Json(R"({"code":1})")});
    home.InitUser();
    StepFor(2.0);
    EXPECT_EQ(HomeScreen::uid, c.uid);
    EXPECT_EQ(HomeScreen::token, c.token);
    EXPECT_EQ(HomeScreen::theme, c.theme);
    EXPECT_EQ(HomeScreen::invite_code, c.invite);
    EXPECT_EQ(Seen(), c.seen);
    EXPECT_EQ(Panel(home.responsetText), c.panel);
    StepFor(2.0);  // past the 3 s a "next" asks for
    EXPECT_EQ(RequestsOf("1002").size(), c.riskCheck ? 1u : 0u);
    EXPECT_EQ(RequestsOf("1001").size(), 1u);  // no retry after any answer
    const auto errors = host.Console().Texts(LogLevel::Error);
    if (*c.error) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUserAnswers,
    testing::Values(
        AnswerCase{"RedLower", Ok1001(R"(,"info":{"theme":"#ff0000","invite_code":"C1"})"), 42, kToken, true, "C1",
                   "theme:true code:C1", "Response:\nFinish:True,C1", false, ""},
        AnswerCase{"RedUpperNext", Ok1001(R"(,"info":{"theme":"#FF0000","invite_code":"C1"},"next":3)"), 42, kToken, true,
                   "C1", "theme:true code:C1", "Response:\nNeed Next:True,C1", true, ""},
        AnswerCase{"Blue", Ok1001(R"(,"info":{"theme":"#0000ff","invite_code":"C2"})"), 42, kToken, false, "C2",
                   "theme:false code:C2", "Response:\nFinish:False,C2", false, ""},
        AnswerCase{"NoTheme", Ok1001(R"(,"info":{})"), 42, kToken, false, "", "theme:false code:",
                   "Response:\nFinish:False,", false, ""},
        AnswerCase{"NoInfo", Ok1001(""), 42, kToken, true, "old", "", "Response:\nFinish:True,old", false, ""},
        AnswerCase{"NoInfoNext", Ok1001(R"(,"next":3)"), 42, kToken, true, "old", "", "Response:\nNeed Next:True,old",
                   true, ""},
        AnswerCase{"NextWithoutUser", R"({"code":0,"data":{"uid":0,"token":"t","next":3}})", 0, "t", true, "old", "",
                   "Response:\nFinish:True,old", false, ""},
        AnswerCase{"CodeOne", R"({"code":1})", 0, std::nullopt, true, "old", "", "Response:\n", false, ""},
        AnswerCase{"NotJson", "<html>", 0, std::nullopt, true, "old", "", "Response:\n", false, "StartUserRoutine"},
        AnswerCase{"NoToken", R"({"code":0,"data":{"uid":42}})", 42, std::nullopt, true, "old", "", "Response:\n", false,
                   "StartUserRoutine"},
        AnswerCase{"CodeText", R"({"code":"0"})", 0, std::nullopt, true, "old", "", "Response:\n", false,
                   "StartUserRoutine"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Backend, TwoStartsWithinAQuarterSecondSendOne) {
    auto& home = Start();
    Answers("1001", {Json(Ok1001(""))});
    home.InitUser();
    Frame(0.1f);
    home.InitUser();
    StepFor(2.0);
    EXPECT_EQ(RequestsOf("1001").size(), 1u);
}

TEST_F(Backend, StartDuringARetryWaitSendsOnePerGeneration) {
    auto& home = Start();
    Answers("1001", {Json("busy", 500), Json(Ok1001(""))});
    home.InitUser();
    while (TimesOf("1001").empty() && engine::Time::realtimeSinceStartup() < 5) Frame();
    StepFor(0.5);  // failed, now in its 2 s wait
    home.InitUser();
    StepFor(5.0);
    EXPECT_EQ(RequestsOf("1001").size(), 2u);
    EXPECT_EQ(HomeScreen::uid, 42);
}

TEST_F(Backend, RetrySpacing) {
    auto& home = Start();
    Answers("1001", {Json("busy", 500), Json("busy", 500), Json("busy", 500), Json(Ok1001(R"(,"next":1)"))});
    Answers("1002", {Json("busy", 500), Json("busy", 500), Json("busy", 500), Json(R"({"code":0,"data":{}})")});
    home.InitUser();
    StepFor(14.0);
    ExpectGaps(TimesOf("1001"), 2.25, 4);
    ExpectGaps(TimesOf("1002"), 1.0, 4);

    Answers("1006", {Json("busy", 500), Json("busy", 500), Json("busy", 500), Json(R"({"code":0})")});
    home.refreshDeviceText(true);
    StepFor(6.5);
    ExpectGaps(TimesOf("1006"), 1.5, 4);

    Answers("1004", {Json("busy", 500), Json("busy", 500), Json("busy", 500), Json(R"({"code":0})")});
    auto event = std::make_shared<lua::ObjectDictionary>();
    event->Add("name", "e");
    home.UploadEventRequest(event, "et");
    StepFor(4.5);
    ExpectGaps(TimesOf("1004"), 1.0, 4);
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
}

TEST_F(Backend, TimeoutFor1001NoneFor1004) {
    auto& home = Start();
    Answers("1001", {{200, {}, Ok1001(""), 2500ms}, Json(Ok1001(""))});
    home.InitUser();
    const auto started = std::chrono::steady_clock::now();
    while (host.Console().Texts(LogLevel::Error).empty() && std::chrono::steady_clock::now() - started < 5s) Frame();
    EXPECT_EQ(host.Console().Texts(LogLevel::Error), std::vector<std::string>{"Error: Request timeout"});
    StepFor(3.0);
    ASSERT_EQ(HomeScreen::uid, 42);

    host.Console().Clear();
    Answers("1004", {{200, {}, R"({"code":0})", 2500ms}});
    auto event = std::make_shared<lua::ObjectDictionary>();
    home.UploadEventRequest(event, "et");
    const auto sent = std::chrono::steady_clock::now();
    while (engine::WebRequest::ActiveCount() == 0 && std::chrono::steady_clock::now() - sent < 1s) Frame();
    while (engine::WebRequest::ActiveCount() > 0 && std::chrono::steady_clock::now() - sent < 5s) Frame();
    EXPECT_TRUE(host.Console().Texts(LogLevel::Error).empty());
    EXPECT_EQ(RequestsOf("1004").size(), 1u);
}

TEST_F(Backend, RiskCheckQueryAndChain) {
    auto& home = Start();
    Answers("1001", {Json(Ok1001(R"(,"next":1)"))});
    Answers("1002", {Json(R"({"code":0,"data":{"theme":"#FF0000","next":1}})"), Json(R"({"code":0,"data":{"next":1}})"),
                     Json(R"({"code":0,"data":{}})")});
    home.InitUser();
    StepFor(6.0);
    const auto checks = RequestsOf("1002");
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].method, "GET");
    EXPECT_EQ(checks[0].body, "");
    const std::string prefix = std::string("uid=42&token=") + kToken + "&timestamp=";
    ASSERT_EQ(checks[0].query.substr(0, prefix.size()), prefix);
    const std::string stamp = checks[0].query.substr(prefix.size());
    EXPECT_EQ(stamp.size(), 13u);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(Seen(), "theme:true theme:false theme:false");
    EXPECT_FALSE(HomeScreen::theme);
    EXPECT_EQ(Panel(home.requestText), "Request:\n初始化->next用户风控");
    EXPECT_EQ(Panel(home.responsetText), "Response:\nFinish:False,");
}

TEST_F(Backend, RiskCheckWaitsGameTimeOfItsGeneration) {
    auto& home = Start();
    HomeScreen::uid = 42;
    HomeScreen::token = kToken;
    Answers("1002", {Json(R"({"code":0,"data":{}})")});
    engine::Time::SetTimeScale(0);
    home.RiskCheckRequest(1.0f, home.InitRequestCounter());
    StepFor(2.0);
    EXPECT_EQ(RequestsOf("1002").size(), 0u);
    engine::Time::SetTimeScale(1);
    StepFor(1.5);
    EXPECT_EQ(RequestsOf("1002").size(), 1u);
    home.RequestNext();  // a new generation, at once
    StepFor(0.5);
    EXPECT_EQ(RequestsOf("1002").size(), 2u);

    // The newer generation ends a check still waiting.
    home.RiskCheckRequest(1.0f, home.InitRequestCounter());
    StepFor(0.5);
    home.RequestNext();
    StepFor(2.0);
    EXPECT_EQ(RequestsOf("1002").size(), 3u);
}

TEST_F(Backend, RebindWithoutUserStartsTheUser) {
    auto& home = Start();
    Answers("1001", {Json(Ok1001(""))});
    home.refreshDeviceText(true);
    StepFor(1.0);
    EXPECT_EQ(RequestsOf("1001").size(), 1u);
    EXPECT_EQ(RequestsOf("1006").size(), 0u);
}

TEST_F(Backend, QuickChangesSendOneRebind) {
    auto& home = Start();
    HomeScreen::uid = 42;
    HomeScreen::token = kToken;
    Answers("1006", {Json(R"({"code":0})")});
    for (const char* id : {"g1", "g2", "g3"}) {
        HomeScreen::gaid = id;
        home.refreshDeviceText(true);
        Frame(0.1f);
    }
    StepFor(2.0);
    const auto rebinds = RequestsOf("1006");
    ASSERT_EQ(rebinds.size(), 1u);
    const auto body = nlohmann::ordered_json::parse(rebinds[0].body);
    EXPECT_EQ(body, nlohmann::ordered_json::parse(std::string(R"({"uid":42,"token":")") + kToken +
                                                  R"(","adjust_id":"ad-1","idfa_id":"g3"})"));
    EXPECT_EQ(body.begin().key(), "uid");
}

TEST_F(Backend, EventWaitsForTheUserAndFallsBack) {
    auto& home = Start();
    Answers("1001", {Json(Ok1001(""))});
    Answers("1004", {Json(R"({"code":7})")});
    auto event = std::make_shared<lua::ObjectDictionary>();
    event->Add("name", "level_up");
    home.UploadEventRequest(event, "et-1");
    StepFor(2.5);
    EXPECT_EQ(RequestsOf("1004").size(), 0u);
    home.InitUser();
    StepFor(3.0);
    const auto uploads = RequestsOf("1004");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Header("uid"), "42");
    EXPECT_EQ(uploads[0].Header("token"), kToken);
    const auto body = nlohmann::ordered_json::parse(uploads[0].body);
    ASSERT_EQ(body["events"].size(), 1u);
    const auto& sent = body["events"][0];
    std::vector<std::string> keys;
    for (const auto& item : sent.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "type", "data"}));
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    EXPECT_TRUE(sent["time"].is_number_integer());
    EXPECT_NEAR(sent["time"].get<double>(), static_cast<double>(now.count()), 10.0);
    EXPECT_EQ(sent["type"], "NORMAL_EVENT");
    EXPECT_EQ(sent["data"].dump(), R"({"name":"level_up"})");
    auto events = services::Attribution::Of(host.World()).TrackedEvents();
    std::erase_if(events, [](const services::AttributionEvent& e) { return e.eventToken != "et-1"; });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventToken, "et-1");
    EXPECT_EQ(events[0].callbackParameters,
              (std::vector<std::pair<std::string, std::string>>{{"adjust2bi_common_event", R"({"name":"level_up"})"}}));
}

TEST_F(Backend, DestroyingEndsEveryRequest) {
    auto& home = Start();
    HomeScreen::uid = 42;
    HomeScreen::token = kToken;
    Answers("1001", {{500, {}, "slow", 1000ms}});
    Answers("1004", {{500, {}, "slow", 1000ms}});
    Answers("1000", {{500, {}, "slow", 1000ms}});
    home.InitUser();
    home.UploadEventRequest(std::make_shared<lua::ObjectDictionary>(), "et");
    auto* post = host.World().CreateObject("Log")->AddComponent<AppFramework::LogPost>();
    post->request_url = server.Url(testsupport::BackendServer::kPath);
    post->Post("t", nullptr);
    StepFor(0.5);
    const std::size_t seen = server.RequestCount();
    EXPECT_EQ(seen, 3u);
    host.World().DestroyImmediate(&home.GetSceneObject());
    host.World().DestroyImmediate(post);
    StepFor(0.2);
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
    StepFor(4.0);
    EXPECT_EQ(server.RequestCount(), seen);
}

TEST_F(Backend, TheTokenNeverReachesTheConsole) {
    auto& home = Start();
    Answers("1001", {Json("busy", 500), Json(Ok1001(R"(,"next":1)"))});
    Answers("1002", {Json("busy", 500), Json(R"({"code":0,"data":{}})")});
    Answers("1006", {Json(R"({"code":0})")});
    Answers("1004", {Json(R"({"code":0})")});
    home.InitUser();
    StepFor(6.5);
    home.refreshDeviceText(true);
    home.UploadEventRequest(std::make_shared<lua::ObjectDictionary>(), "et");
    StepFor(3.0);
    ASSERT_EQ(HomeScreen::token, kToken);
    EXPECT_EQ(RequestsOf("1002").size(), 2u);
    EXPECT_EQ(RequestsOf("1006").size(), 1u);
    EXPECT_EQ(RequestsOf("1004").size(), 1u);
    bool masked = false;
    for (const auto& line : host.Console().Lines()) {
        EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
        masked |= line.text.find("token=***&") != std::string::npos;
    }
    EXPECT_TRUE(masked);
}

}  // namespace
}  // namespace sdktest
