// The log upload against the local HTTPS server, driven from native code inside the test host.
// Spacing is measured in engine time: short frames of exact length, noting the frame in which
// each attempt reached the server.
#include "src/AppFramework/LogPost/LogPost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Time.h"
#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/DebugLog.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/TestCa.h"
#include "tests/support/TestHttpServer.h"

using AppFramework::DebugLog;
using AppFramework::LogPost;
using engine::LogLevel;
using testsupport::TestHttpServer;
using namespace std::chrono_literals;

namespace {

constexpr float kFrame = 0.05f;

class LogPostTest : public sdktest::SdkFixture {
protected:
    LogPostTest() {
        UseProfile(R"({"deviceUniqueIdentifier": "dev-1"})");
        host.TrustCaFile(ca.CaFile());
        post = host.World().CreateObject("Log")->AddComponent<LogPost>();
        post->request_url = server.Url("/log");
        host.Console().Clear();
    }
    ~LogPostTest() override { DebugLog::Enabled = true; }

    // Steps one frame and, when a request arrives within a short wall-clock bound, notes the
    // engine time at which it was seen.
    void Frame() {
        host.Step(kFrame);
        if (server.WaitForRequests(arrivals.size() + 1, 20ms)) arrivals.push_back(engine::Time::realtimeSinceStartup());
    }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
    // Frames until `count` requests arrived and the last one was answered; false after 200.
    bool StepUntilAnswered(std::size_t count) {
        for (int i = 0; i < 200; ++i) {
            Frame();
            if (arrivals.size() >= count && engine::WebRequest::ActiveCount() == 0) return true;
        }
        return false;
    }
    std::vector<std::string> Lines(LogLevel level) { return host.Console().Texts(level); }

    testsupport::TempFolder certificates;
    testsupport::TestCa ca{certificates.str()};
    testsupport::TestCa::ServerFiles files = ca.IssueServer("127.0.0.1");
    TestHttpServer server{TestHttpServer::Tls{files.certificateFile, files.keyFile}};
    LogPost* post = nullptr;
    std::vector<double> arrivals;
};

struct BodyCase {
    const char* name;
    bool withData;
    const char* presetType;  // "type" already in the caller's dictionary, or null
    const char* sentData;    // the body's "data" as JSON text
};

class LogPostBodies : public LogPostTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(LogPostBodies, BodyAndCallersDictionary) {
    const BodyCase& c = GetParam();
    server.Route("POST", "/log", TestHttpServer::Response{200, {}, "stored", {}});
    std::shared_ptr<lua::ObjectDictionary> data;
    if (c.withData) {
        data = std::make_shared<lua::ObjectDictionary>();
        data->Add("n", std::int32_t{1});
        if (c.presetType) data->Add("type", c.presetType);
    }
    post->Post("t", data);
    ASSERT_TRUE(StepUntilAnswered(1));

    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/log");
    ASSERT_GE(request.headers.size(), 2u);
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers)
        if (name == "Content-Type" || name == "X-Forwarded") names.push_back(name + "=" + value);
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type=application/json", "X-Forwarded=1000"}));

    const std::string prefix = std::string(R"({"data":)") + c.sentData + R"(,"idfv":"dev-1","device":{)";
    EXPECT_EQ(request.body.substr(0, prefix.size()), prefix) << request.body;
    const auto body = nlohmann::ordered_json::parse(request.body);
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"data", "idfv", "device", "pkg", "ver"}));

    // The body is logged as sent, then the answer.
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{request.body, "Response: stored"}));
    if (data) EXPECT_EQ(components::JsonMapper::ToJson(components::ToJsonData(*data)), c.sentData);
}

INSTANTIATE_TEST_SUITE_P(Post, LogPostBodies,
                         testing::Values(BodyCase{"NullData", false, nullptr, R"({"type":"t"})"},
                                         BodyCase{"TypeKept", true, "kept", R"({"n":1,"type":"kept"})"},
                                         BodyCase{"TypeAdded", true, nullptr, R"({"n":1,"type":"t"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogPostTest, RetriesEveryTwoSecondsWithTheSameBody) {
    int calls = 0;
    server.Route("POST", "/log", [&calls](const TestHttpServer::Request&) {
        return TestHttpServer::Response{++calls <= 3 ? 500 : 200, {}, "answer", {}};
    });
    post->Post("t", nullptr);
    ASSERT_TRUE(StepUntilAnswered(4));
    StepFor(3.0);
    ASSERT_EQ(arrivals.size(), 4u);
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const double gap = arrivals[i] - arrivals[i - 1];
        EXPECT_GE(gap, 2.0 - 1e-6) << i;
        EXPECT_LE(gap, 2.0 + 6 * kFrame) << i;
    }
    const auto requests = server.Requests();
    for (const auto& request : requests) EXPECT_EQ(request.body, requests[0].body);
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>(3, "Error: HTTP/1.1 500 Internal Server Error"));
    EXPECT_EQ(Lines(LogLevel::Info).back(), "Response: answer");
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
}

TEST_F(LogPostTest, UnreachableLogsOneErrorPerAttempt) {
    post->request_url = "https://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/log";
    post->Post("t", nullptr);
    StepFor(4.5);  // attempts at 0, 2 and 4 s
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>(3, "Error: Cannot connect to destination host"));
    const auto bodies = Lines(LogLevel::Info);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2], bodies[0]);
}

TEST_F(LogPostTest, TimesOutAfterTwoSeconds) {
    server.Route("POST", "/log", TestHttpServer::Response{200, {}, "late", 2500ms});
    post->Post("t", nullptr);
    const auto started = std::chrono::steady_clock::now();
    while (Lines(LogLevel::Error).empty() && std::chrono::steady_clock::now() - started < 5s) Frame();
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{"Error: Request timeout"});
}

TEST_F(LogPostTest, UploadsSilentlyWithTheLogOff) {
    server.Route("POST", "/log", TestHttpServer::Response{200, {}, "stored", {}});
    DebugLog::Enabled = false;
    post->Post("t", nullptr);
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_TRUE(host.Console().Lines().empty());
}

TEST_F(LogPostTest, DestroyingEndsTheUpload) {
    server.Route("POST", "/log", TestHttpServer::Response{500, {}, "later", 1000ms});
    post->Post("t", nullptr);
    while (arrivals.empty() && engine::Time::realtimeSinceStartup() < 5) Frame();
    ASSERT_EQ(arrivals.size(), 1u);
    host.Console().Clear();
    host.World().DestroyImmediate(post);
    StepFor(3.0);
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(host.Console().Lines().empty());
}

TEST_F(LogPostTest, UnconvertibleValueEndsTheRoutine) {
    auto data = std::make_shared<lua::ObjectDictionary>();
    data->Add("odd", lua::ObjectValue::Of(std::make_shared<std::vector<float>>()));
    post->Post("t", data);
    StepFor(3.0);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
    ASSERT_EQ(Lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(Lines(LogLevel::Error)[0].find("odd"), std::string::npos) << Lines(LogLevel::Error)[0];
}

}  // namespace
