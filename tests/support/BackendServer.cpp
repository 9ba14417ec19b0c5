#include "tests/support/BackendServer.h"

namespace testsupport {

BackendServer::BackendServer() {
    server.Route("*", kPath, [this](const TestHttpServer::Request& request) { return Answer(request); });
}

void BackendServer::Answers(const std::string& code, std::vector<TestHttpServer::Response> answers) {
    std::lock_guard lock(mutex_);
    answers_[code] = std::deque<TestHttpServer::Response>(answers.begin(), answers.end());
}

TestHttpServer::Response BackendServer::Answer(const TestHttpServer::Request& request) {
    std::lock_guard lock(mutex_);
    auto& queue = answers_[request.Header("X-Forwarded")];
    if (queue.empty()) return Json(R"({"code":1})");
    TestHttpServer::Response answer = queue.front();
    if (queue.size() > 1) queue.pop_front();
    return answer;
}

std::vector<TestHttpServer::Request> BackendServer::RequestsOf(const std::string& code) const {
    std::vector<TestHttpServer::Request> out;
    for (const auto& r : server.Requests())
        if (r.Header("X-Forwarded") == code) out.push_back(r);
    return out;
}

}  // namespace testsupport
