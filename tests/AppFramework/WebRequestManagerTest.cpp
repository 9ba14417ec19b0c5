/*
 * Sends web requests through the manager, some from Lua scripts and some from C++, against a local
 * HTTP server, and checks what is called back, in which order, and whether the request ends up
 * disposed. Scripts append to the global Lua table `log`, and the C++ side steps frames until the
 * log or a request's state shows the outcome. Answers arrive in real time, so the waiting is
 * bounded by a clock and not by a number of frames. Once a test closes the Lua state, it judges
 * the result from the request and the console alone.
 */
#include "src/AppFramework/WebRequestManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/web/LegacyDownload.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/lua/Error.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/WWWManager.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestHttpServer.h"

using AppFramework::WebRequestManager;
using engine::LogLevel;
using testsupport::TestHttpServer;
using namespace std::chrono_literals;

namespace {

class WebRequestManagerTest : public testing::Test {
protected:
    // Declared before `manager`, whose initialiser uses it; members initialise in declaration
    // order.
    testsupport::TestHost host;
    TestHttpServer server;
    WebRequestManager* manager = host.GameManager().AddComponent<WebRequestManager>();

    // Member initialisers have run by now, so the manager component exists before the Lua state
    // starts.
    void SetUp() override {
        host.StartLua();
        server.Route("GET", "/fast", TestHttpServer::Response{200, {}, "quick", {}});
        // The delay makes this answer finish after /fast even when it is requested first.
        server.Route("GET", "/slow", TestHttpServer::Response{200, {}, "late", 300ms});
        // `url` ends in a slash, so scripts append a bare route name: url .. 'slow' requests
        // /slow.
        host.RunLua("log = {}; url = '" + server.Url("/") + "'");
    }

    // Steps frames until `done` holds; false after five seconds.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host.Step();
            // Gives the server real time to answer between frames.
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Compares with >= because one frame may add several entries; the exact contents are left to
    // Log().
    bool StepUntilLogged(int entries) {
        return StepUntil([&] { return host.Eval<int>("#log") >= entries; });
    }
    std::string Log() { return host.Eval<std::string>("table.concat(log, ',')"); }
};

// The slow request is sent first but must be logged last. Both requests are Lua globals so that
// each callback can compare its argument with the object that was sent.
TEST_F(WebRequestManagerTest, CallbacksRunInCompletionOrderWithTheirOwnRequest) {
    host.RunLua(R"(
        local manager = AppFramework.WebRequestManager.Instanse
        slow = WebRequest.Get(url .. 'slow')
        fast = WebRequest.Get(url .. 'fast')
        manager:Request(slow, function(r) log[#log + 1] = 'slow=' .. r.downloadHandler.text .. ':' .. tostring(r == slow) end)
        manager:Request(fast, function(r)
            log[#log + 1] = 'fast=' .. r.downloadHandler.text .. ':' .. r.responseCode .. ':' .. tostring(r == fast)
        end)
    )");
    EXPECT_EQ(Log(), "");  // nothing is called back in the frame that sent them
    ASSERT_TRUE(StepUntilLogged(2)) << Log();
    EXPECT_EQ(Log(), "fast=quick:200:true,slow=late:true");
    // Disposed as soon as each callback returned: reading its outcome now is an error.
    EXPECT_TRUE(host.Eval<bool>("slow.isDisposed and fast.isDisposed"));
    // pcall turns a raised error into a first result of false, so false here means that the read
    // failed.
    EXPECT_FALSE(host.Eval<bool>("pcall(function() return fast.downloadHandler end)"));
}

// The nil has to be written out, since leaving the argument off is an error. With no callback to
// log anything, disposal is the signal to wait for.
TEST_F(WebRequestManagerTest, WithoutACallbackTheRequestIsStillSentAndDisposed) {
    host.RunLua("lone = WebRequest.Get(url .. 'fast'); AppFramework.WebRequestManager.Instanse:Request(lone, nil)");
    ASSERT_TRUE(StepUntil([&] { return host.Eval<bool>("lone.isDisposed"); }));
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(WebRequestManagerTest, AnUnreachableAddressCallsBackOnceWithTheErrorSet) {
    const std::string dead = "http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/";
    host.RunLua("AppFramework.WebRequestManager.Instanse:Request(WebRequest.Get('" + dead + R"('), function(r)
        log[#log + 1] = tostring(r.result == WebRequest.Result.ConnectionError) .. ':' .. tostring(#r.error > 0)
    end))");
    ASSERT_TRUE(StepUntilLogged(1));
    // Extra frames give a second callback the chance to show up; it would turn the log into
    // "true:true,true:true".
    host.Step(1.0f / 60, 3);
    EXPECT_EQ(Log(), "true:true");
}

TEST_F(WebRequestManagerTest, BadArgumentsRaiseInTheScriptAndSendNothing) {
    struct Case {
        const char* call;
        const char* message;
    };
    // An explicit nil callback is accepted elsewhere, but a left-out one is not. A nil request
    // gets a different message from a value of the wrong type.
    const Case cases[] = {
        {"m:Request(r, 5)", "function expected"},
        {"m:Request(r)", "takes 2 arguments"},
        {"m:Request('no request', nil)", "WebRequest expected"},
        {"m:Request(nil, nil)", "no web request given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        try {
            host.RunLua(std::string("local m, r = AppFramework.WebRequestManager.Instanse, WebRequest.Get(url .. "
                                    "'fast'); ") + c.call);
            // Reached only when the call raised nothing.
            ADD_FAILURE() << "no error";
        } catch (const lua::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A request sent by mistake gets a few frames to go out before the server's count is read.
    host.Step(1.0f / 60, 5);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// The test keeps its own pointer to the request, so the disposed state can still be read after the
// manager has finished with it.
TEST_F(WebRequestManagerTest, ARaisingCallbackStillDisposesTheRequestAndItsHandle) {
    auto request = std::make_shared<engine::WebRequest>(server.Url("/fast"));
    lua::Function callback = host.RunLua("return function(r) error('callback broke') end").front().As<lua::Function>();
    manager->Request(request, callback);
    ASSERT_TRUE(StepUntil([&] { return request->isDisposed(); }));
    // This is the test's own variable, so the release must be visible through the handle that was
    // passed in.
    EXPECT_FALSE(callback.IsSet());
    EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "callback broke"));
}

TEST_F(WebRequestManagerTest, AClosedStateSkipsTheCallbackButDisposesTheRequest) {
    auto request = std::make_shared<engine::WebRequest>(server.Url("/fast"));
    manager->Request(request, host.RunLua("return function(r) log[#log + 1] = 'called' end").front().As<lua::Function>());
    // Closed before any frame is stepped, so the answer is handled when the state is already gone.
    // The log cannot be read after this, which leaves the request and the console to check.
    AppFramework::LuaManager::Instanse->Close();
    ASSERT_TRUE(StepUntil([&] { return request->isDisposed(); }));
    EXPECT_TRUE(host.Console().Texts(LogLevel::Error).empty());
}

TEST_F(WebRequestManagerTest, DestroyingTheManagerDropsPendingCallbacks) {
    host.RunLua(R"(
        pending = WebRequest.Get(url .. 'slow')
        AppFramework.WebRequestManager.Instanse:Request(pending, function(r) log[#log + 1] = 'called' end)
    )");
    host.World().DestroyImmediate(manager);
    EXPECT_TRUE(host.Eval<bool>("AppFramework.WebRequestManager.Instanse == nil"));
    // The request still completes without its manager. Waiting for that shows the empty log is not
    // just an answer that has yet to arrive.
    ASSERT_TRUE(StepUntil([&] { return host.Eval<bool>("pending.isDone"); }));
    host.Step(1.0f / 60, 3);
    EXPECT_EQ(Log(), "");
}

TEST_F(WebRequestManagerTest, TheOlderDownloadManagerCallsBackWithTheDownload) {
    auto* older = host.GameManager().AddComponent<AppFramework::WWWManager>();
    ASSERT_EQ(AppFramework::WWWManager::Instanse.Get(), older);
    auto download = std::make_shared<engine::LegacyDownload>(server.Url("/fast"));
    older->Request(download, host.RunLua("return function(d) log[#log + 1] = d.text .. ':' .. d.error end")
                                 .front()
                                 .As<lua::Function>());
    ASSERT_TRUE(StepUntilLogged(1));
    // The text "quick", the colon, then an empty error string.
    EXPECT_EQ(Log(), "quick:");
    EXPECT_TRUE(download->isDisposed());
    EXPECT_TRUE(host.Eval<bool>("AppFramework.WWWManager == nil"));  // scripts cannot reach it
}

}  // namespace
