// HTTPS against the local TLS server: verification always on, the trusted-CA setting deciding
// whether a run-time test CA is believed.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/engine/web/WebRequest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCa.h"
#include "tests/support/TestHttpServer.h"

using engine::WebRequest;
using testsupport::TestCa;
using testsupport::TestHttpServer;
using namespace std::chrono_literals;

namespace {

bool PollUntilDone(WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        WebRequest::PollAll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class TrustedCaTest : public testing::Test {
protected:
    ~TrustedCaTest() override { WebRequest::ClearTrustedCa(); }
    testsupport::TempFolder folder;
    TestCa ca{folder.str()};
};

struct TrustCase {
    const char* name;
    bool trust;
    const char* certifiedName;
    bool succeeds;
};

class TrustTable : public TrustedCaTest, public testing::WithParamInterface<TrustCase> {};

TEST_P(TrustTable, VerificationDecides) {
    const TrustCase& c = GetParam();
    auto files = ca.IssueServer(c.certifiedName);
    TestHttpServer server(TestHttpServer::Tls{files.certificateFile, files.keyFile});
    server.Route("POST", "/echo", [](const TestHttpServer::Request& r) {
        return TestHttpServer::Response{200, {}, "got " + r.body, {}};
    });
    if (c.trust) WebRequest::SetTrustedCaFile(ca.CaFile());
    auto request = WebRequest::Post(server.Url("/echo"), "ping", "text/plain");
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    if (c.succeeds) {
        EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
        EXPECT_EQ(request->downloadHandler().text(), "got ping");
        EXPECT_EQ(server.RequestCount(), 1u);
    } else {
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(request->error(), "Unable to complete SSL connection");
        EXPECT_EQ(server.RequestCount(), 0u);  // nothing crossed the refused handshake
    }
}

INSTANTIATE_TEST_SUITE_P(Https, TrustTable,
                         testing::Values(TrustCase{"Trusted", true, "127.0.0.1", true},
                                         TrustCase{"Untrusted", false, "127.0.0.1", false},
                                         TrustCase{"OtherName", true, "other.test", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrustedCaTest, BadFilesKeepTheSetting) {
    WebRequest::SetTrustedCaFile(ca.CaFile());
    const auto notPem = folder.Write("notes.pem", "no certificate here\n");
    EXPECT_THROW(WebRequest::SetTrustedCaFile(notPem.string()), std::runtime_error);
    EXPECT_THROW(WebRequest::SetTrustedCaFile(folder.str() + "/missing.pem"), std::runtime_error);
    EXPECT_EQ(WebRequest::TrustedCaFile(), ca.CaFile());

    auto files = ca.IssueServer("127.0.0.1");
    TestHttpServer server(TestHttpServer::Tls{files.certificateFile, files.keyFile});
    server.Route("GET", "/", TestHttpServer::Response{200, {}, "ok", {}});
    auto request = WebRequest::Get(server.Url("/"));
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();

    WebRequest::ClearTrustedCa();
    EXPECT_EQ(WebRequest::TrustedCaFile(), "");
}

}  // namespace
