#include "platform/engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/engine/core/Application.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHttpServer.h"

using engine::WebRequest;
using testsupport::TestHttpServer;
using namespace std::chrono_literals;

namespace {

using Result = WebRequest::Result;

// Steps frames until every request is done; false when the limit passed first.
bool PollUntilDone(std::initializer_list<WebRequest*> requests, std::chrono::milliseconds limit = 5s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        WebRequest::PollAll();
        bool all = true;
        for (WebRequest* request : requests) all &= request->isDone();
        if (all) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

bool PollUntilDone(WebRequest& request, std::chrono::milliseconds limit = 5s) {
    return PollUntilDone({&request}, limit);
}

// Index of the first header of that name in a recorded request, or -1.
int HeaderIndex(const TestHttpServer::Request& request, std::string_view name) {
    for (std::size_t i = 0; i < request.headers.size(); ++i)
        if (request.headers[i].first == name) return static_cast<int>(i);
    return -1;
}

TestHttpServer::Response Echo(const TestHttpServer::Request& request) {
    return {200, {{"X-Method", request.method}, {"X-Content-Type", request.Header("Content-Type")}}, request.body, {}};
}

class WebRequestTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Application::Reset(); }
    TestHttpServer server;
};

TEST_F(WebRequestTest, GetSendsOrderedHeadersAndReadsTheResponse) {
    server.Route("GET", "/hello", TestHttpServer::Response{200, {{"X-Reply", "yes"}, {"Content-Type", "text/plain"}}, "hi there", {}});
    WebRequest request(server.Url("/hello?lang=en"));
    request.SetRequestHeader("X-First", "1");
    request.SetRequestHeader("X-Second", "2");
    request.SetRequestHeader("x-first", "3");  // same name: the value changes, the position stays
    request.SetRequestHeader("X-Empty", "");
    request.SetTimeout(5);
    request.SendWebRequest();
    EXPECT_FALSE(request.isDone());
    ASSERT_TRUE(PollUntilDone(request));

    EXPECT_EQ(request.result(), Result::Success);
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.downloadHandler().text(), "hi there");
    EXPECT_EQ(request.downloadHandler().data().size(), 8u);
    EXPECT_EQ(request.GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request.GetResponseHeader("Content-Length"), "8");
    EXPECT_FLOAT_EQ(request.progress(), 1.0f);
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);

    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].path, "/hello");
    EXPECT_EQ(received[0].query, "lang=en");
    EXPECT_EQ(received[0].Header("X-First"), "3");
    EXPECT_LT(HeaderIndex(received[0], "X-First"), HeaderIndex(received[0], "X-Second"));
    EXPECT_GE(HeaderIndex(received[0], "X-Empty"), 0);
    EXPECT_EQ(received[0].body, "");
}

TEST_F(WebRequestTest, BodiesGoOutUnchangedWithEveryMethod) {
    server.Route("*", "/echo", TestHttpServer::Handler(Echo));
    const std::string binary("{\"a\":1}\0\xff\x01", 10);
    struct Case {
        const char* method;
        std::string body;
        const char* contentType;  // nullptr: not set
        const char* expectedType;
    };
    for (const Case& c : {
             Case{"POST", binary, nullptr, "application/octet-stream"},
             Case{"POST", "{\"k\":1}", "application/json", "application/json"},
             Case{"POST", "", nullptr, ""},
             Case{"PUT", "put body", "text/plain", "text/plain"},
             Case{"PATCH", "p", nullptr, "application/octet-stream"},
             Case{"DELETE", "", nullptr, ""},
             Case{"get", "", nullptr, ""},  // lower case is upper-cased
         }) {
        WebRequest request(server.Url("/echo"), c.method);
        request.SetUploadText(c.body);
        if (c.contentType) request.SetRequestHeader("Content-Type", c.contentType);
        request.SetTimeout(5);
        request.SendWebRequest();
        ASSERT_TRUE(PollUntilDone(request)) << c.method;
        EXPECT_EQ(request.result(), Result::Success) << c.method << " " << request.error();
        EXPECT_EQ(request.downloadHandler().text(), c.body) << c.method;
        EXPECT_EQ(request.GetResponseHeader("X-Content-Type"), c.expectedType) << c.method;
        EXPECT_EQ(request.GetResponseHeader("X-Method"), request.method()) << c.method;
    }
    for (const auto& received : server.Requests()) EXPECT_EQ(received.Header("Expect"), "") << received.method;
}

TEST_F(WebRequestTest, HeadReadsHeadersOnly) {
    server.Route("HEAD", "/file", TestHttpServer::Response{200, {{"X-Size", "5"}}, "hello", {}});
    auto request = WebRequest::Head(server.Url("/file"));
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->GetResponseHeader("X-Size"), "5");
    EXPECT_EQ(request->downloadHandler().text(), "");
}

TEST_F(WebRequestTest, StatusCodesSetResultAndErrorText) {
    struct Case {
        int status;
        Result result;
        const char* error;
    };
    for (Case c : {Case{200, Result::Success, ""}, Case{201, Result::Success, ""}, Case{204, Result::Success, ""},
                   Case{400, Result::ProtocolError, "HTTP/1.1 400 Bad Request"},
                   Case{404, Result::ProtocolError, "HTTP/1.1 404 Not Found"},
                   Case{500, Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
                   Case{503, Result::ProtocolError, "HTTP/1.1 503 Service Unavailable"}}) {
        std::string path = "/status" + std::to_string(c.status);
        server.Route("GET", path, TestHttpServer::Response{c.status, {}, c.status == 204 ? "" : "body", {}});
        auto request = WebRequest::Get(server.Url(path));
        request->SendWebRequest();
        ASSERT_TRUE(PollUntilDone(*request)) << c.status;
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->result(), c.result) << c.status;
        EXPECT_EQ(request->error(), c.error) << c.status;
        // The body of an error response is still readable.
        EXPECT_EQ(request->downloadHandler().text(), c.status == 204 ? "" : "body") << c.status;
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedAndTheFinalHeadersKept) {
    server.Route("GET", "/old", TestHttpServer::Response{302, {{"Location", "/new"}, {"X-Hop", "old"}}, "", {}});
    server.Route("GET", "/new", TestHttpServer::Response{200, {{"X-Hop", "new"}}, "arrived", {}});
    auto request = WebRequest::Get(server.Url("/old"));
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->downloadHandler().text(), "arrived");
    EXPECT_EQ(request->GetResponseHeader("X-Hop"), "new");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(WebRequestTest, ASlowServerTimesOutWithoutBlockingTheFrame) {
    server.Route("GET", "/slow", TestHttpServer::Response{200, {}, "late", 4000ms});
    server.Route("GET", "/fast", TestHttpServer::Response{200, {}, "quick", {}});
    auto slow = WebRequest::Get(server.Url("/slow"));
    slow->SetTimeout(1);
    slow->SendWebRequest();
    // Frames go on while the server holds the response back.
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.RequestCount(), 1u);
    WebRequest::PollAll();
    EXPECT_FALSE(slow->isDone());
    EXPECT_LT(slow->progress(), 1.0f);

    // Other requests finish meanwhile.
    auto fast = WebRequest::Get(server.Url("/fast"));
    fast->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*fast));
    EXPECT_FALSE(slow->isDone());

    ASSERT_TRUE(PollUntilDone(*slow, 4s));
    EXPECT_EQ(slow->result(), Result::ConnectionError);
    EXPECT_EQ(slow->error(), "Request timeout");
    EXPECT_EQ(slow->downloadHandler().text(), "");
}

TEST_F(WebRequestTest, ARefusedConnectionEndsWithAnError) {
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/x");
    request->SetTimeout(2);
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Cannot connect to destination host");
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestTest, BadAddressesEndWithAnError) {
    struct Case {
        const char* url;
        const char* error;
    };
    for (Case c : {Case{"", "Malformed URL"}, Case{"gopherx://host/x", "Unsupported Protocol"},
                   Case{"ftp://127.0.0.1/x", "Unsupported Protocol"},
                   Case{"jar:file:///base.apk/assets/x", "Malformed URL"},
                   Case{"file://otherhost/etc/hosts", "Malformed URL"}}) {
        WebRequest request(c.url);
        request.SetTimeout(2);
        request.SendWebRequest();
        ASSERT_TRUE(PollUntilDone(request)) << c.url;
        EXPECT_EQ(request.result(), Result::ConnectionError) << c.url;
        EXPECT_EQ(request.error(), c.error) << c.url;
    }
}

TEST_F(WebRequestTest, FileAndPackageAddressesReadFromDiskOnTheNextPoll) {
    testsupport::TempFolder game;
    game.Write("loose/my file.txt", "loose bytes");
    game.Write("StreamingAssets/sub/pack.bytes", std::string("\x00\x01packed", 8));
    engine::Application::Settings settings;
    settings.dataPath = game.str();
    engine::Application::Configure(settings);

    struct Case {
        std::string url;
        Result result;
        std::string text;
        std::string error;
    };
    const std::string loose = (game.path() / "loose").string();
    for (const Case& c : {
             Case{"file://" + loose + "/my%20file.txt", Result::Success, "loose bytes", ""},
             Case{"file://localhost" + loose + "/my file.txt", Result::Success, "loose bytes", ""},
             Case{"jar:file:///data/app/base.apk!/assets/sub/pack.bytes", Result::Success,
                  std::string("\x00\x01packed", 8), ""},
             Case{"file://" + loose + "/absent.txt", Result::ConnectionError, "",
                  "File not found: " + loose + "/absent.txt"},
             Case{"jar:file://x.apk!/assets/none.bytes", Result::ConnectionError, "",
                  "File not found: " + game.str() + "/StreamingAssets/none.bytes"},
             Case{"file://" + loose, Result::ConnectionError, "", "File not found: " + loose},  // a folder
         }) {
        WebRequest request(c.url);
        request.SendWebRequest();
        EXPECT_FALSE(request.isDone()) << c.url;
        WebRequest::PollAll();
        ASSERT_TRUE(request.isDone()) << c.url;
        EXPECT_EQ(request.result(), c.result) << c.url;
        EXPECT_EQ(request.downloadHandler().text(), c.text) << c.url;
        EXPECT_EQ(request.error(), c.error) << c.url;
        EXPECT_EQ(request.responseCode(), c.result == Result::Success ? 200 : 0) << c.url;
    }
}

TEST_F(WebRequestTest, ADownloadFileTakesTheBodyOnlyOnSuccess) {
    testsupport::TempFolder game;
    game.Write("StreamingAssets/pack.bytes", std::string("\x00\x01packed", 8));
    game.Write("out/old.bytes", "old");
    engine::Application::Settings settings;
    settings.dataPath = game.str();
    engine::Application::Configure(settings);
    server.Route("GET", "/body", TestHttpServer::Response{200, {}, "served body", {}});
    server.Route("GET", "/gone", TestHttpServer::Response{404, {}, "not here", {}});

    struct Case {
        std::string url;
        std::string file;
        Result result;
        std::string written;  // what the file holds afterwards; "-" for no file
        std::string error;
    };
    const std::string out = (game.path() / "out").string();
    for (const Case& c : {
             Case{"jar:file://x.apk!/assets/pack.bytes", out + "/old.bytes", Result::Success,
                  std::string("\x00\x01packed", 8), ""},
             Case{server.Url("/body"), out + "/served.bytes", Result::Success, "served body", ""},
             Case{"jar:file://x.apk!/assets/none.bytes", out + "/none.bytes", Result::ConnectionError, "-",
                  "File not found: " + game.str() + "/StreamingAssets/none.bytes"},
             Case{server.Url("/gone"), out + "/gone.bytes", Result::ProtocolError, "-",
                  "HTTP/1.1 404 Not Found"},
             Case{"jar:file://x.apk!/assets/pack.bytes", out + "/no/such/folder.bytes", Result::DataProcessingError,
                  "-", "Cannot write file: " + out + "/no/such/folder.bytes: No such file or directory"},
         }) {
        WebRequest request(c.url);
        request.SetDownloadFile(c.file);
        request.SendWebRequest();
        ASSERT_TRUE(PollUntilDone(request)) << c.url;
        EXPECT_EQ(request.result(), c.result) << c.url;
        EXPECT_EQ(request.error(), c.error) << c.url;
        EXPECT_TRUE(request.downloadHandler().data().empty()) << c.url;
        if (c.written == "-") {
            EXPECT_FALSE(std::filesystem::exists(c.file)) << c.url;
        } else {
            std::ifstream in(c.file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.written) << c.url;
        }
    }
}

TEST_F(WebRequestTest, RequestsAreSentOnceAndUnusableAfterDispose) {
    server.Route("GET", "/", TestHttpServer::Response{200, {}, "ok", {}});
    WebRequest request(server.Url("/"));
    request.SendWebRequest();
    EXPECT_THROW(request.SendWebRequest(), std::logic_error);
    EXPECT_THROW(request.SetUrl("http://elsewhere/"), std::logic_error);
    EXPECT_THROW(request.SetRequestHeader("A", "b"), std::logic_error);
    EXPECT_THROW(request.SetUploadText("late"), std::logic_error);
    EXPECT_THROW(request.SetTimeout(1), std::logic_error);
    ASSERT_TRUE(PollUntilDone(request));
    request.Dispose();
    request.Dispose();
    EXPECT_TRUE(request.isDisposed());
    EXPECT_THROW(request.downloadHandler(), std::logic_error);
    EXPECT_THROW(request.responseCode(), std::logic_error);
    EXPECT_THROW(request.error(), std::logic_error);
}

TEST_F(WebRequestTest, DisposingOrDestroyingARunningRequestStopsIt) {
    server.Route("GET", "/slow", TestHttpServer::Response{200, {}, "late", 3000ms});
    auto disposed = WebRequest::Get(server.Url("/slow"));
    disposed->SendWebRequest();
    {
        WebRequest destroyed(server.Url("/slow"));
        destroyed.SendWebRequest();
        WebRequest::PollAll();
        EXPECT_EQ(WebRequest::ActiveCount(), 2u);
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 1u);
    disposed->Dispose();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    WebRequest::PollAll();  // nothing dangling is touched

    auto aborted = WebRequest::Get(server.Url("/slow"));
    aborted->SendWebRequest();
    WebRequest::PollAll();
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->result(), Result::ConnectionError);
    EXPECT_EQ(aborted->error(), "Request aborted");
}

TEST_F(WebRequestTest, HeadersThatWouldBreakTheRequestAreRejected) {
    WebRequest request("http://127.0.0.1/");
    for (const char* name : {"", "Bad Name", "Colon:", "New\nLine"})
        EXPECT_THROW(request.SetRequestHeader(name, "v"), std::invalid_argument) << name;
    EXPECT_THROW(request.SetRequestHeader("X-Ok", "a\r\nInjected: 1"), std::invalid_argument);
    EXPECT_THROW(request.SetMethod("GE T"), std::invalid_argument);
    EXPECT_THROW(request.SetTimeout(-1), std::invalid_argument);
    EXPECT_TRUE(request.requestHeaders().empty());
}

}  // namespace
