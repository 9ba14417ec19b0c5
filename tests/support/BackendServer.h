#pragma once
// The publisher's backend on the local HTTPS server, certified for 127.0.0.1 by a test CA. It
// answers by request code (the "X-Forwarded" header) from each code's queue, the last answer
// repeating; a code with no queue gets {"code":1}. HomeScreen reaches it with host() as its
// host and "abc" as its configuration id (the path's digest), once the host trusts caFile().
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/TestCa.h"
#include "tests/support/TestHttpServer.h"

namespace testsupport {

class BackendServer {
public:
    static constexpr const char* kConfigId = "abc";
    static constexpr const char* kPath = "/service-test/v1/900150983cd24fb0d6963f7d28e17f72";

    BackendServer();

    std::string host() const { return "127.0.0.1:" + std::to_string(server.Port()); }
    const std::string& caFile() const { return ca.CaFile(); }
    void Answers(const std::string& code, std::vector<TestHttpServer::Response> answers);
    static TestHttpServer::Response Json(std::string body, int status = 200) { return {status, {}, std::move(body), {}}; }
    std::vector<TestHttpServer::Request> RequestsOf(const std::string& code) const;

    TempFolder certificates;
    TestCa ca{certificates.str()};
    TestCa::ServerFiles files = ca.IssueServer("127.0.0.1");

private:
    TestHttpServer::Response Answer(const TestHttpServer::Request& request);

    std::mutex mutex_;
    std::map<std::string, std::deque<TestHttpServer::Response>> answers_;

public:
    // Last, so it stops before the answers it reads go.
    TestHttpServer server{TestHttpServer::Tls{files.certificateFile, files.keyFile}};
};

}  // namespace testsupport
