#pragma once
// A small real HTTP/1.1 server on 127.0.0.1 for network tests: routes set by the test, every
// request recorded, one connection per request ("Connection: close"). Bounded in time (I/O
// timeouts, delays cut short on shutdown) and in count; the destructor stops it cleanly.
// Plain HTTP, or HTTPS with a certificate and key (TestCa makes them): TLS through OpenSSL.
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

struct ssl_ctx_st;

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

    // PEM files of the server's certificate and private key.
    struct Tls {
        std::string certificateFile;
        std::string keyFile;
    };

    TestHttpServer();
    explicit TestHttpServer(Limits limits);
    // HTTPS; std::runtime_error when the files do not load.
    explicit TestHttpServer(Tls tls);
    TestHttpServer(Tls tls, Limits limits);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Method "*" matches any method. Paths match without the query. Unrouted requests get 404.
    void Route(std::string method, std::string path, Response response);
    void Route(std::string method, std::string path, Handler handler);

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/path", "https://..." in TLS mode.
    std::string Url(std::string_view path = "/") const;
    bool IsTls() const { return tls_ != nullptr; }

    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;
    // True once count requests arrived, false when the timeout passed first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // A loopback port with no listener at the time of the call: connecting to it is refused.
    static int UnusedPort();

private:
    struct Connection;

    void Listen();
    void AcceptLoop();
    void Serve(int fd);
    bool Handshake(Connection& connection);
    bool ReadRequest(Connection& connection, Request& request);
    void SendAll(Connection& connection, const std::string& data);
    bool Stopping() const;
    Response Dispatch(const Request& request);
    void WaitDelay(std::chrono::milliseconds delay);

    Limits limits_;
    ssl_ctx_st* tls_ = nullptr;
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
