#pragma once
// A small real HTTP/1.1 server on 127.0.0.1 for network tests: routes set by the test, every
// request recorded, one connection per request ("Connection: close"). Bounded in time (I/O
// timeouts, delays cut short on shutdown) and in count; the destructor stops it cleanly.
// POSIX sockets only, so every test program can link it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class TestHttpServer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string method;
        std::string target;  // as sent: path and query
        std::string path;
        std::string query;
        std::string version;
        Headers headers;  // in arrival order
        std::string body;
        // First header of that name, any case; empty when absent.
        std::string Header(std::string_view name) const;
    };

    struct Response {
        int status = 200;
        Headers headers;
        std::string body;
        std::chrono::milliseconds delay{0};  // before the response is written
    };

    using Handler = std::function<Response(const Request&)>;

    struct Limits {
        std::size_t maxConnections = 1000;
        std::size_t maxHeaderBytes = 64 * 1024;
        std::size_t maxBodyBytes = 16 * 1024 * 1024;
        std::chrono::milliseconds ioTimeout{5000};
    };

    TestHttpServer();
    explicit TestHttpServer(Limits limits);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Method "*" matches any method. Paths match without the query. Unrouted requests get 404.
    void Route(std::string method, std::string path, Response response);
    void Route(std::string method, std::string path, Handler handler);

    int Port() const { return port_; }
    std::string Url(std::string_view path = "/") const;

    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;
    // True once count requests arrived, false when the timeout passed first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // A loopback port with no listener at the time of the call: connecting to it is refused.
    static int UnusedPort();

private:
    void AcceptLoop();
    void Serve(int fd);
    bool ReadRequest(int fd, Request& request);
    Response Dispatch(const Request& request);
    void WaitDelay(std::chrono::milliseconds delay);

    Limits limits_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::size_t connections_ = 0;
    std::vector<std::thread> workers_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<Request> requests_;
};

}  // namespace testsupport
