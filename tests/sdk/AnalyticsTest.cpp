// HomeScreen's analytics events: the envelope as the attribution SDK receives it, the play-time
// sessions counted per frame, and the time spent paused as the native timer hands it over.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/services/java/NativeTimer.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/BackendServer.h"

namespace sdktest {
namespace {

using MySdk::HomeScreen;
using services::Attribution;
using Texts = std::vector<std::string>;

// Base for the tests below. seen_ is a cursor into the SDK's list of tracked events: Start() moves
// it past whatever the start-up logged, and GameTimes() reads on from there, so a test sees just
// the events it caused itself.
class Analytics : public SdkFixture {
protected:
    Analytics() {
        AddDrainer();
        // Stored settings are wiped here and again in the destructor, so values left by an earlier
        // test cannot change this start-up, nor this test's values a later one.
        engine::StoredSettings::DeleteAll();
    }
    ~Analytics() override {
        engine::StoredSettings::DeleteAll();
        // PlayTime changes the scale of the world's clock; this puts it back to normal speed
        // however the test ends.
        host.World().GetClock().SetTimeScale(1);
    }
    Attribution& Sdk() { return Attribution::Of(host.World()); }
    // A started HomeScreen with no play time counted yet, on the backend at backendHost if one is named.
    HomeScreen& Start(const std::string& backendHost = "") {
        // The world owns the component. The reference stays good until the scene object is
        // destroyed, which the looping tests do at the end of each case.
        auto& home = *host.World().CreateObject("Home")->AddComponent<HomeScreen>();
        // The token, and below it the host and config id, are set before the first Step, so the
        // frames that carry the start-up already find them.
        home.eventToken_adjust2bi_common_event = "tok";
        if (!backendHost.empty()) {
            home.host = backendHost;
            home.AdjustConfigId = testsupport::BackendServer::kConfigId;
        }
        // Zero-length frames until the start-up answers (some logged on the SDKs' threads) are in.
        for (int i = 0; i < 6; ++i) {
            // A frame length of zero lets the component run without adding play time, which the
            // tests on stay_time rely on. The step and the two flushes repeat because an answer
            // handed over by a flush may need a further frame to be acted on.
            host.Step(0.0f);
            services::AdMediation::Of(host.World()).Flush();
            Sdk().Flush();
        }
        // One more frame after the last flush, for answers that only the sixth round brought in.
        host.Step(0.0f);
        seen_ = Sdk().TrackedEvents().size();
        return home;
    }
    // The "app_game_time" properties sent since the last call.
    std::vector<nlohmann::json> GameTimes() {
        // Other events are skipped but still count as read, since the cursor moves to the end of
        // the list. Calling this twice in a row gives an empty second result, which is how the
        // tests separate the reports of a pause from those of the resume.
        std::vector<nlohmann::json> out;
        const auto events = Sdk().TrackedEvents();
        for (std::size_t i = seen_; i < events.size(); ++i) {
            // The envelope travels as JSON text in the value of the first callback parameter;
            // at(0) throws if an event has none.
            const std::string& text = events[i].callbackParameters.at(0).second;
            const auto json = nlohmann::json::parse(text);
            if (json["value"]["event_name"] != "app_game_time") continue;
            // The keys in their fixed order.
            const auto id = text.find("\"session_id\""), session = text.find("\"session_time\""),
                       start = text.find("\"start_time\""), stay = text.find("\"stay_time\"");
            // The order is checked on the raw text because nlohmann::json sorts its keys when
            // parsing, so the parsed object could no longer show it.
            EXPECT_TRUE(id < session && session < start && start < stay) << text;
            out.push_back(json["value"]["properties"]);
        }
        seen_ = events.size();
        return out;
    }
    std::size_t seen_ = 0;
};

// Checks the exact text of the envelope for the different ways of logging from Lua, then the error
// for argument lists that fit none of them. The comparison is on strings, so key order, number
// format and spacing count too.
TEST_F(Analytics, Envelope) {
    Start();
    auto nested = std::make_shared<lua::ObjectDictionary>();
    nested->Add("deep", lua::ObjectValue(true));
    auto properties = std::make_shared<lua::ObjectDictionary>();
    properties->Add("i", lua::ObjectValue(std::int32_t{7}));
    // 1 << 40 is 1099511627776, too large for 32 bits, so a value narrowed on its way to JSON
    // would show up in the text.
    properties->Add("l", lua::ObjectValue(std::int64_t{1} << 40));
    properties->Add("r", lua::ObjectValue(2.5));
    properties->Add("b", lua::ObjectValue(false));
    // An empty value must stay in the output as "none":null; its key is not dropped.
    properties->Add("none", lua::ObjectValue());
    properties->Add("n", lua::ObjectValue::Of(nested));
    SetGlobal("props", properties);
    struct Case {
        const char* name;
        const char* chunk;
        const char* json;
    };
    // Nil properties leave out the "properties" key altogether. The two-argument form passes its
    // text on untouched, inner spaces included. The ad event takes no token argument, so its chunk
    // sets the component's own token to 't1' first and the shared check below still fits.
    const Case cases[] = {
        {"NilProperties", "HomeScreen.Instanse:logCustomEvent('e1', nil, 't1')",
         R"({"name":"quobrel_common_event","value":{"event_name":"e1"}})"},
        {"Nested", "HomeScreen.Instanse:logCustomEvent('e2', props, 't1')",
         R"({"name":"quobrel_common_event","value":{"event_name":"e2","properties":{"i":7,"l":1099511627776,"r":2.5,)"
         R"("b":false,"none":null,"n":{"deep":true}}}})"},
        {"JsonText", "HomeScreen.Instanse:logCustomEvent('{ \"as\": \"is\" }', 't1')", R"({ "as": "is" })"},
        {"AdEventWithoutInfo", "HomeScreen.Instanse.eventToken_adjust2bi_common_event = 't1' "
                               "HomeScreen.Instanse:ad_logCustomEvent('video', 'request', nil, 'unit-9')",
         R"({"name":"quobrel_common_event","value":{"event_name":"common_ad_event","properties":{"action":"request",)"
         R"("type":"video","mediation":"max","mediation_id":"unit-9"}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Sdk().TrackedEvents().size();
        Run(c.chunk);
        // No frame is stepped between the call and this read: the event has to be on the list by
        // the time the Lua call is done.
        const auto events = Sdk().TrackedEvents();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().eventToken, "t1");
        EXPECT_EQ(events.back().callbackParameters, (services::TextPairs{{"adjust2bi_common_event", c.json}}));
    }
    EXPECT_EQ(Eval<std::string>("HomeScreen.Instanse:convertCustomEventDict('x', nil)['name']"), "quobrel_common_event");
    // One argument, four arguments, and a number in place of the event name: each must raise the
    // same message, whichever part of the list is wrong.
    for (const char* bad : {"HomeScreen.Instanse:logCustomEvent('a')", "HomeScreen.Instanse:logCustomEvent('a', nil, 't', 'x')",
                            "HomeScreen.Instanse:logCustomEvent(1, {}, 't')"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorOf(bad), "invalid arguments to method: HomeScreen.logCustomEvent");
    }
}

// Events sent to the backend (request 1004) by a user already started.
class Uploads : public Analytics {
protected:
    // backend is a member, so it is fully built before this body asks it for its CA file. uid and
    // token are statics, set ahead of Start() so that the component begins as a known user.
    Uploads() {
        host.TrustCaFile(backend.caFile());
        HomeScreen::uid = 42;
        HomeScreen::token = "tk";
    }
    // Once the start-up's own upload (the attribution record) is done.
    HomeScreen& Start() {
        // Hides the base Start() and calls it with the backend's host. Waiting for the first 1004
        // here gives the tests a settled count to measure their own uploads from.
        HomeScreen& home = Analytics::Start(backend.host());
        UntilUploaded(1);
        return home;
    }
    // Frames until the count-th 1004 has reached the server and its answer has been read.
    void UntilUploaded(std::size_t count) {
        using namespace std::chrono_literals;
        // A single deadline covers both loops. Running out of time is no failure here; the callers
        // notice it when they compare the number of uploads.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (backend.RequestsOf("1004").size() < count && std::chrono::steady_clock::now() < until) {
            host.Step(0.05f);
            // Waits up to 20 ms for one more request of whatever kind, so the loop gives the
            // server time instead of spinning through frames.
            backend.server.WaitForRequests(backend.server.RequestCount() + 1, 20ms);
        }
        while (engine::WebRequest::ActiveCount() > 0 && std::chrono::steady_clock::now() < until) host.Step(0.05f);
        // The last request has ended by now, or time is up; this extra frame is for code that acts
        // on the answer, such as forwarding a refused event.
        host.Step(0.05f);
    }
    // The "data" of the single event each 1004 body carries, as sent.
    std::vector<nlohmann::ordered_json> UploadedData() {
        // ordered_json keeps the keys as they were sent, so callers can compare the dumped text
        // and the key order.
        std::vector<nlohmann::ordered_json> out;
        for (const auto& request : backend.RequestsOf("1004")) {
            const auto body = nlohmann::ordered_json::parse(request.body);
            EXPECT_EQ(body["events"].size(), 1u) << request.body;
            out.push_back(body["events"][0]["data"]);
        }
        return out;
    }

    testsupport::BackendServer backend;
};

// The backend's refusal (a non-zero code) sends the same envelope to the attribution SDK, once;
// its acceptance sends nothing there.
TEST_F(Uploads, RefusedEventGoesToAttribution) {
    auto properties = std::make_shared<lua::ObjectDictionary>();
    properties->Add("level", lua::ObjectValue(std::int32_t{3}));
    properties->Add("name", lua::ObjectValue(std::string("forest")));
    SetGlobal("props", properties);
    const std::string envelope =
        R"({"name":"quobrel_common_event","value":{"event_name":"level_up","properties":{"level":3,"name":"forest"}}})";
    struct Case {
        const char* name;
        const char* answer;
        bool forwarded;
    };
    const Case cases[] = {{"Refused", R"({"code":7})", true}, {"Accepted", R"({"code":0})", false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set after Start(), so the start-up's own upload is not answered with the case's code.
        backend.Answers("1004", {testsupport::BackendServer::Json(c.answer)});
        const std::size_t sent = backend.RequestsOf("1004").size();
        const std::size_t before = Sdk().TrackedEvents().size();
        Run("HomeScreen.Instanse:logCustomEvent2('level_up', props, 'et-9')");
        UntilUploaded(sent + 1);
        const auto uploaded = UploadedData();
        ASSERT_EQ(uploaded.size(), sent + 1);
        // dump() writes compact JSON in the order received, so this equality covers key order as
        // well as values.
        EXPECT_EQ(uploaded.back().dump(), envelope);
        const auto events = Sdk().TrackedEvents();
        // Read after UntilUploaded() has seen the answer through. With {"code":7} the list grows
        // by one, with {"code":0} it must stay as it was.
        ASSERT_EQ(events.size(), before + (c.forwarded ? 1 : 0));
        if (!c.forwarded) continue;
        EXPECT_EQ(events.back().eventToken, "et-9");
        EXPECT_EQ(events.back().callbackParameters, (services::TextPairs{{"adjust2bi_common_event", envelope}}));
    }
}

// The attribution record's 13 parameters, in their fixed order, with and without a cost amount.
TEST_F(Uploads, AttributionChangeUploadsItsParameters) {
    struct Case {
        const char* name;
        const char* cost;
        nlohmann::ordered_json costAmount;
    };
    // nullptr turns into JSON null: a record without a cost amount still uploads the costAmount
    // key.
    const Case cases[] = {{"WithCost", "r.costAmount = 1.5", 1.5}, {"WithoutCost", "", nullptr}};
    Start();
    // adid comes from this static and not from the record, which the Lua chunk leaves without one.
    HomeScreen::adid = "ad-1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t sent = backend.RequestsOf("1004").size();
        // r is a new record in each round, so the 1.5 of the first case cannot reach the second.
        // Fields not set here, such as trackerToken and adgroup, are expected as null.
        Run(std::string("r = AttributionRecord.New() r.trackerName = 'tn' r.network = 'n1' r.campaign = 'c1' "
                        "r.costCurrency = 'EUR' ") +
            c.cost + " HomeScreen.Instanse:AttributionChangedDelegate(r)");
        UntilUploaded(sent + 1);
        const auto uploaded = UploadedData();
        ASSERT_EQ(uploaded.size(), sent + 1);
        const auto& data = uploaded.back();
        EXPECT_EQ(data["name"], "quobrel_common_event");
        EXPECT_EQ(data["value"]["event_name"], "sdk_adjust_attribution");
        const auto& p = data["value"]["properties"];
        std::vector<std::string> keys;
        for (const auto& item : p.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"fetch_time", "trackerName", "trackerToken", "adgroup", "network",
                                                  "campaign", "clickLabel", "creative", "costType", "adid",
                                                  "costCurrency", "fbInstallReferrer", "costAmount"}));
        // The fetch time differs from run to run, so its type is checked and the key is then
        // removed before the exact comparison.
        EXPECT_TRUE(p["fetch_time"].is_number_integer());
        auto rest = p;
        rest.erase("fetch_time");
        EXPECT_EQ(rest, (nlohmann::ordered_json{{"trackerName", "tn"}, {"trackerToken", nullptr}, {"adgroup", nullptr},
                                                {"network", "n1"}, {"campaign", "c1"}, {"clickLabel", nullptr},
                                                {"creative", nullptr}, {"costType", nullptr}, {"adid", "ad-1"},
                                                {"costCurrency", "EUR"}, {"fbInstallReferrer", nullptr},
                                                {"costAmount", c.costAmount}}));
    }
}

// One run of equal frames. dt is in seconds before scaling; the play time counted is the scaled
// time, so 61 frames of 1 s at half speed make 30.5 s and one report.
struct FrameCase {
    const char* name;
    float dt;
    int frames;
    float timeScale;
    std::vector<double> stayTimes;  // of the reports, in order
};

TEST_F(Analytics, PlayTime) {
    // A report falls due at 30 s: 61 frames of 1 s give two, and 1801 sixtieths, about 30.02 s,
    // give one. Frames of 1.5 s count for nothing, although 40 of them make 60 s. The last case
    // shows that the scaled length decides: 0.75 s at double speed is 1.5 s again.
    const std::vector<FrameCase> cases = {
        {"Stalls", 1.5f, 40, 1, {}},
        {"WholeSeconds", 1.0f, 61, 1, {30, 30}},
        {"Sixtieths", 1.0f / 60, 1801, 1, {30}},
        {"HalfSpeed", 1.0f, 61, 0.5f, {30}},
        {"DoubleSpeedStalls", 0.75f, 50, 2, {}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // HomeScreen keeps state in statics that outlives the component, so each case resets it
        // before starting a new one.
        HomeScreen::ResetStatics();
        HomeScreen& home = Start();
        host.World().GetClock().SetTimeScale(c.timeScale);
        host.Step(c.dt, c.frames);
        host.World().GetClock().SetTimeScale(1);
        const auto reports = GameTimes();
        ASSERT_EQ(reports.size(), c.stayTimes.size());
        std::string lastId;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const auto& r = reports[i];
            EXPECT_NEAR(r["stay_time"].get<double>(), c.stayTimes[i], 0.02);
            // The tolerance above would let 29.99 pass; this bound makes sure that a report is not
            // sent before the full 30 s.
            EXPECT_GE(r["stay_time"].get<double>(), 30.0);
            EXPECT_EQ(r["session_time"], r["start_time"]);
            EXPECT_TRUE(r["session_time"].is_number_integer());
            const std::string id = r["session_id"];
            // The id is the digits of session_time followed by two more characters, so a 13-digit
            // time gives an id of 15. The next check, rfind from position 0, tests that the id
            // begins with those digits.
            EXPECT_EQ(id.size(), std::to_string(r["session_time"].get<std::int64_t>()).size() + 2);
            EXPECT_EQ(id.rfind(std::to_string(r["session_time"].get<std::int64_t>()), 0), 0u);
            EXPECT_NE(id, lastId);
            lastId = id;
        }
        // Without this the old component would still be in the world and get the next case's
        // frames.
        host.World().DestroyImmediate(&home.GetSceneObject());
    }
}

// text is what the native timer hands back on resume, with nullopt standing for a Java null.
// reports lists what must still be sent, even when error is set.
struct ResumeCase {
    const char* name;
    std::optional<std::string> text;
    std::vector<std::pair<std::int64_t, double>> reports;  // session_time, stay_time
    const char* error;                                     // the "An error occurred: " line, or nullptr
};

TEST_F(Analytics, PauseAndResume) {
    const std::string two = R"([{"session_time":1700000000123,"caculate_time":2.5},{"session_time":1700000009000,"caculate_time":0.25}])";
    // The second record has 5 where a double such as 5.0 is needed. The first is valid and must be
    // sent before the second one fails, so records go out one at a time.
    const std::string bad = R"([{"session_time":1700000000123,"caculate_time":1.5},{"session_time":5,"caculate_time":5}])";
    const std::vector<ResumeCase> cases = {
        {"Empty", std::string("[]"), {}, nullptr},
        {"TwoRecords", two, {{1700000000123, 2.5}, {1700000009000, 0.25}}, nullptr},
        {"IntegerSeconds", bad, {{1700000000123, 1.5}}, "An error occurred: Instance of JsonData doesn't hold a double"},
        {"MissingSession", std::string(R"([{"caculate_time":1.5}])"), {}, "An error occurred: "},
        {"Null", std::nullopt, {}, nullptr},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HomeScreen::ResetStatics();
        // The timer class is replaced before Start(), so the pause below creates a timer that
        // answers with this case's text.
        services::JavaBridge::Register(services::NativeTimerClass(c.text));
        HomeScreen& home = Start();
        // Drops what the start-up logged; the line count further down covers the pause and the
        // resume alone.
        host.Console().Clear();
        host.World().SendApplicationPause(true);
        EXPECT_TRUE(GameTimes().empty());  // no play time yet
        const double before = home.PlaySessionStartMs();
        host.World().SendApplicationPause(false);
        const auto reports = GameTimes();
        ASSERT_EQ(reports.size(), c.reports.size());
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i]["session_time"].get<std::int64_t>(), c.reports[i].first);
            EXPECT_EQ(reports[i]["start_time"].get<std::int64_t>(), c.reports[i].first);
            // Exact equality works because 2.5, 0.25 and 1.5 have exact binary forms.
            EXPECT_EQ(reports[i]["stay_time"].get<double>(), c.reports[i].second);
            EXPECT_EQ(reports[i]["session_id"].get<std::string>().rfind(std::to_string(c.reports[i].first), 0), 0u);
        }
        const Texts lines = host.Console().Texts(engine::LogLevel::Info);
        // A parsing error is logged at Info level, ahead of the closing "stopSendingNotifications"
        // line. That line comes in every case, so an error makes two lines and its absence one.
        ASSERT_EQ(lines.size(), c.error ? 2u : 1u) << testing::PrintToString(lines);
        if (c.error) {
            EXPECT_EQ(lines[0].rfind(c.error, 0), 0u) << lines[0];
        }
        EXPECT_EQ(lines.back(), "stopSendingNotifications: " + c.text.value_or(""));
        // A new session from now, not from the last record.
        EXPECT_GE(home.PlaySessionStartMs(), before);
        // The seconds spent paused are reported but not added to the new session's play time.
        EXPECT_EQ(home.StayTime(), 0);
        host.World().DestroyImmediate(&home.GetSceneObject());
    }
}

// Runs the pause with a timer that really measures, where PauseAndResume uses fixed answers.
TEST_F(Analytics, MeasuredPause) {
    HomeScreen& home = Start();
    // No timer yet: "[]".
    host.Console().Clear();
    host.World().SendApplicationPause(false);
    EXPECT_EQ(host.Console().Texts(engine::LogLevel::Info), Texts{"stopSendingNotifications: []"});
    // Four frames of 0.5 s make 2 s of play. That is far below the 30 s of a regular report, so
    // the one event found below comes from the pause itself.
    host.Step(0.5f, 4);
    host.World().SendApplicationPause(true);
    const auto atPause = GameTimes();
    ASSERT_EQ(atPause.size(), 1u);
    EXPECT_NEAR(atPause[0]["stay_time"].get<double>(), 2.0, 1e-6);
    // Counted while the first timer's handle is already open, so the second pause should add
    // exactly one.
    const auto references = services::JavaBridge::OpenReferences();
    host.Step(3.0f, 1);  // paused: a long frame, counted by the timer only
    host.World().SendApplicationPause(false);
    const auto atResume = GameTimes();
    ASSERT_EQ(atResume.size(), 1u);
    EXPECT_NEAR(atResume[0]["stay_time"].get<double>(), 3.0, 0.01);
    // A second pause makes a new timer and keeps the first one's handle open.
    host.World().SendApplicationPause(true);
    EXPECT_EQ(services::JavaBridge::OpenReferences(), references + 1);
    EXPECT_EQ(home.StayTime(), 0);
}

TEST_F(Analytics, TimerFailuresReachThePauseCallback) {
    Start();
    host.Console().Clear();
    // The one error line, from the pause callback, carrying the Java message.
    auto expectTimerError = [this] {
        const Texts errors = host.Console().Texts(engine::LogLevel::Error);
        // ASSERT_EQ leaves only the lambda, not the test. The Clear() at its end lets the next
        // step start from an empty console.
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("OnApplicationPause"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("timer gone"), std::string::npos) << errors[0];
        host.Console().Clear();
    };
    // A timer that cannot be made leaves none behind: the resume after it reads "[]".
    services::JavaBridge::Fail(services::kNativeTimerClass, "<init>", "java.lang.IllegalStateException", "timer gone");
    host.World().SendApplicationPause(true);
    expectTimerError();
    services::JavaBridge::ClearFailures();
    host.World().SendApplicationPause(false);
    EXPECT_EQ(host.Console().Texts(engine::LogLevel::Info), Texts{"stopSendingNotifications: []"});
    // A stopTimer that raises ends the resume there; the next pause and resume work again.
    host.World().SendApplicationPause(true);
    // Set after the pause, so the timer is created normally and just the stop fails.
    services::JavaBridge::Fail(services::kNativeTimerClass, "stopTimer", "java.lang.IllegalStateException", "timer gone");
    host.Console().Clear();
    host.World().SendApplicationPause(false);
    expectTimerError();
    // The closing line is logged after the timer has been stopped, so a failing stopTimer must
    // leave no Info line.
    EXPECT_TRUE(host.Console().Texts(engine::LogLevel::Info).empty());
    services::JavaBridge::ClearFailures();
    host.World().SendApplicationPause(true);
    host.World().SendApplicationPause(false);
    EXPECT_TRUE(host.Console().Texts(engine::LogLevel::Error).empty());
    const Texts lines = host.Console().Texts(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    // Only the opening bracket is compared, because the record after it holds times that change
    // from run to run.
    EXPECT_EQ(lines[0].rfind("stopSendingNotifications: [", 0), 0u);
}

}  // namespace
}  // namespace sdktest
