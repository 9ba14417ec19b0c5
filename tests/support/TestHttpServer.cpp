/*
 * Serves canned or computed HTTP/1.1 responses on a loopback port, with TLS when given a
 * certificate and key. One thread accepts connections and gives each its own worker, which handles
 * a single request: handshake if needed, read, record, dispatch, optional delay, reply, close. The
 * mutex guards the routes, recorded requests, worker list and stop flag, while the condition
 * variable announces new requests and shutdown. Blocking steps wait in short slices or on that
 * variable, so that the destructor can join the threads. Deadlines bound how long a slow client is
 * waited for.
 */
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Header names are case-insensitive in HTTP. The size test comes first because std::equal reads as
// many characters from b as a has, and the casts keep negative char values out of tolower.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        // Any other status still gets a non-empty reason phrase, so the status line keeps its
        // three parts.
        default: return "Status";
    }
}

// Status 200 with body "hi" and no headers gives "HTTP/1.1 200 OK", "Content-Length: 2",
// "Connection: close", a blank line and "hi". With headOnly the length still describes the body
// that is left out, as a HEAD reply should.
std::string Serialise(const TestHttpServer::Response& response, bool headOnly) {
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : response.headers) {
        // A Content-Length set by the route is sent unchanged, even if it differs from the body's
        // size.
        hasLength |= EqualsNoCase(name, "Content-Length");
        out += name + ": " + value + "\r\n";
    }
    if (!hasLength) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!headOnly) out += response.body;
    return out;
}

}  // namespace

// Returns the first match when a header is repeated. An absent header and an empty one both give
// an empty string.
std::string TestHttpServer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name)) return value;
    return {};
}

// The state of one connection, owned by its worker's Serve call. A null ssl means plain HTTP, and
// the reading and sending code branches on it.
struct TestHttpServer::Connection {
    int fd;
    SSL* ssl = nullptr;
    // An absolute time, so many small reads cannot stretch the limit. Serve renews it before the
    // response.
    Clock::time_point deadline;
};

TestHttpServer::TestHttpServer() : TestHttpServer(Limits{}) {}

TestHttpServer::TestHttpServer(Limits limits) : limits_(limits) { Listen(); }

TestHttpServer::TestHttpServer(Tls tls) : TestHttpServer(std::move(tls), Limits{}) {}

TestHttpServer::TestHttpServer(Tls tls, Limits limits) : limits_(limits) {
    tls_ = SSL_CTX_new(TLS_server_method());
    // The last check confirms that the key belongs to the certificate, so a mismatched pair fails
    // here rather than in each handshake.
    if (!tls_ ||
        SSL_CTX_use_certificate_chain_file(tls_, tls.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(tls_) != 1) {
        // The destructor does not run when a constructor throws, so the context is freed here;
        // SSL_CTX_free accepts null.
        SSL_CTX_free(tls_);
        ERR_clear_error();
        throw std::runtime_error("TestHttpServer: cannot load " + tls.certificateFile + " and " + tls.keyFile);
    }
    Listen();
}

// Binds to loopback with port 0, which lets the kernel pick a free port, then reads the choice
// back with getsockname. Servers running side by side therefore do not compete for a fixed port.
void TestHttpServer::Listen() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error(std::string("TestHttpServer: socket: ") + std::strerror(errno));
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 128) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Copied before close, which may change errno.
        std::string why = std::strerror(errno);
        ::close(listenFd_);
        SSL_CTX_free(tls_);
        throw std::runtime_error("TestHttpServer: cannot listen on 127.0.0.1: " + why);
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the socket is listening and the port is known.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

// The order matters. The flag stops the loops and the notification ends pending delays; joining
// the accept thread then guarantees that no worker is added afterwards and that nobody polls the
// listening socket when it is closed.
TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    acceptThread_.join();
    ::close(listenFd_);
    // Workers lock the mutex themselves, so joining them while holding it would deadlock. They are
    // moved out under the lock and joined without it.
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
    // Freed after the joins, since workers create their TLS sessions from this context.
    SSL_CTX_free(tls_);
}

bool TestHttpServer::Stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void TestHttpServer::Route(std::string method, std::string path, Response response) {
    // The response is captured by value, and each request gets a fresh copy of it.
    Route(std::move(method), std::move(path), Handler([response](const Request&) { return response; }));
}

void TestHttpServer::Route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(mutex_);
    // Routing the same method and path again replaces the handler, even while the server is
    // running. Method "*" matches any method without a route of its own.
    routes_[{std::move(method), std::move(path)}] = std::move(handler);
}

std::string TestHttpServer::Url(std::string_view path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + std::string(path);
}

// Returns a snapshot, because workers may append to the list as soon as the lock is released.
std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool TestHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count covers every request recorded since the server was built, so requests that came
    // earlier satisfy it at once. On a timeout the result is whether the count has been reached by
    // then.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

// The port is left at zero in the address, so the kernel picks one, and getsockname reports which.
int TestHttpServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("TestHttpServer: socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("TestHttpServer: cannot reserve a port");
    }
    // Bound but never listening, then closed: the kernel refuses connections to it.
    ::close(fd);
    return ntohs(address.sin_port);
}

void TestHttpServer::AcceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listenFd_, POLLIN, 0};
        // Waits at most 50 ms, so the stop flag is seen soon even when no client connects. A
        // timeout or an interrupted poll just goes round again.
        int ready = ::poll(&waiting, 1, 50);
        if (ready <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // A connection over the limit is closed without a reply and does not appear among the
        // requests. The stop flag is tested again because it may have been set during the poll.
        if (stopping_ || connections_ >= limits_.maxConnections) {
            ::close(fd);
            continue;
        }
        ++connections_;
        // Added under the lock, which the worker does not need in order to start. Serve has ended
        // the TLS session by the time it returns, so the descriptor is closed after its last use.
        workers_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

namespace {
// After a TLS call that would block: waits briefly for the socket, true to try again.
bool AwaitTls(SSL* ssl, int fd, int result) {
    // Must directly follow the failed call on the same thread, since OpenSSL judges the error from
    // that thread's error queue.
    const int error = SSL_get_error(ssl, result);
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
        // Leftover entries in the queue could make a later SSL_get_error on this thread report the
        // wrong cause.
        ERR_clear_error();
        return false;
    }
    // TLS may need to read in order to write and the reverse, so the direction comes from OpenSSL
    // and not from the call that was tried. The poll's result is ignored: callers simply retry and
    // check their own deadline.
    pollfd waiting{fd, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
    ::poll(&waiting, 1, 50);
    return true;
}
}  // namespace

bool TestHttpServer::Handshake(Connection& connection) {
    // Non-blocking, so a client that never finishes the handshake cannot hold the server.
    ::fcntl(connection.fd, F_SETFL, ::fcntl(connection.fd, F_GETFL) | O_NONBLOCK);
    connection.ssl = SSL_new(tls_);
    // On failure the session stays in the connection, and Serve's Closer frees it.
    if (!connection.ssl || SSL_set_fd(connection.ssl, connection.fd) != 1) return false;
    for (;;) {
        if (Stopping() || Clock::now() >= connection.deadline) return false;
        const int result = SSL_accept(connection.ssl);
        if (result == 1) return true;
        // A client that refuses our certificate ends here, before any request is recorded.
        if (!AwaitTls(connection.ssl, connection.fd, result)) return false;
    }
}

// Loops because a send may accept only part of the data. It gives up silently when the client is
// gone or, over TLS, when the deadline passes.
void TestHttpServer::SendAll(Connection& connection, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        if (connection.ssl) {
            if (Clock::now() >= connection.deadline) return;
            // SSL_write takes an int length, so data goes out in pieces of at most 1,048,576
            // bytes: 3,000,000 bytes become two full pieces and one of 902,848.
            const int chunk = static_cast<int>(std::min<std::size_t>(data.size() - sent, 1 << 20));
            // After a would-block result OpenSSL expects the same write to be repeated. It is,
            // because sent has not moved and so the pointer and length come out the same.
            const int n = SSL_write(connection.ssl, data.data() + sent, chunk);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (!AwaitTls(connection.ssl, connection.fd, n)) return;
            continue;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE.
        ssize_t n = ::send(connection.fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;  // the client went away (it may have timed out); nothing to report
        }
        sent += static_cast<std::size_t>(n);
    }
}

// Collects bytes until the blank line that ends the headers, parses them, then reads as much body
// as Content-Length announces. It returns false for malformed or oversized input, a closed
// connection, a missed deadline or a stopping server.
bool TestHttpServer::ReadRequest(Connection& connection, Request& request) {
    const int fd = connection.fd;
    std::string buffer;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    // Appends at least one byte to the buffer or returns false. Stop flag and deadline are checked
    // on each turn, and both kinds of connection wait at most 50 ms per turn.
    auto readMore = [&]() -> bool {
        char chunk[16384];
        for (;;) {
            if (Stopping() || Clock::now() >= connection.deadline) return false;
            if (connection.ssl) {
                const int n = SSL_read(connection.ssl, chunk, sizeof chunk);
                if (n > 0) {
                    buffer.append(chunk, static_cast<std::size_t>(n));
                    return true;
                }
                if (!AwaitTls(connection.ssl, fd, n)) return false;
                continue;
            }
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            // Zero means that the client closed its side before the request was complete.
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
    };

    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        // The limit is tested before each read while the end of the headers is still missing, so
        // the buffer can pass it by up to one chunk.
        if (buffer.size() > limits_.maxHeaderBytes || !readMore()) return false;
    }
    // This and the views cut from it point into buffer, which may reallocate when it grows. They
    // must not be used once body reading starts, so the request keeps copies.
    std::string_view head(buffer.data(), headerEnd);
    auto lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    auto firstSpace = requestLine.find(' ');
    auto lastSpace = requestLine.rfind(' ');
    // Two separate spaces are required, so "GET /" without a version is refused. "GET /a?x=1
    // HTTP/1.1" gives method "GET", target "/a?x=1", path "/a" and query "x=1".
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return false;
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    request.version = std::string(requestLine.substr(lastSpace + 1));
    auto question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos) request.query = request.target.substr(question + 1);

    // A request line with no line break after it means there are no headers at all.
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        auto end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        auto colon = line.find(':');
        // Lines without a colon are skipped, not treated as errors.
        if (colon == std::string_view::npos) continue;
        request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    std::string length = request.Header("Content-Length");
    // Without this header the body is taken as empty; chunked transfer encoding is not decoded.
    if (!length.empty()) {
        try {
            // Throws when the text does not start with a number or the number is too large for the
            // type.
            bodyLength = std::stoull(length);
        } catch (const std::exception&) {
            return false;
        }
    }
    // Checked before any more of the body is read, so an oversized upload is refused on its
    // announced length alone.
    if (bodyLength > limits_.maxBodyBytes) return false;
    // Four is the length of the blank-line terminator. Part of the body may already be in the
    // buffer from the header reads.
    const std::size_t bodyStart = headerEnd + 4;
    while (buffer.size() < bodyStart + bodyLength)
        if (!readMore()) return false;
    // Bytes beyond the announced length are dropped, as each connection serves one request.
    request.body = buffer.substr(bodyStart, bodyLength);
    return true;
}

// The handler is copied under the lock and called without it, so it may itself add routes or read
// the recorded requests, and a slow one does not hold up other workers.
TestHttpServer::Response TestHttpServer::Dispatch(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto it = routes_.find({request.method, request.path});
        // A route for the exact method wins over the "*" one.
        if (it == routes_.end()) it = routes_.find({"*", request.path});
        if (it != routes_.end()) handler = it->second;
    }
    if (!handler) return Response{404, {{"Content-Type", "text/plain"}}, "no route for " + request.path, {}};
    return handler(request);
}

void TestHttpServer::WaitDelay(std::chrono::milliseconds delay) {
    if (delay <= std::chrono::milliseconds::zero()) return;
    std::unique_lock lock(mutex_);
    // A plain sleep would make the destructor wait out the full delay; this wait ends as soon as
    // stopping_ is set.
    changed_.wait_for(lock, delay, [&] { return stopping_; });
}

// Runs one connection from start to finish on its worker thread. The caller closes the descriptor
// afterwards.
void TestHttpServer::Serve(int fd) {
    // This first deadline covers the handshake and the reading of the request together.
    Connection connection{fd, nullptr, Clock::now() + limits_.ioTimeout};
    // Ends the TLS session on every way out of Serve. SSL_free releases the session's memory, and
    // clearing the error queue leaves nothing behind on the thread.
    struct Closer {
        Connection& connection;
        ~Closer() {
            if (!connection.ssl) return;
            SSL_shutdown(connection.ssl);
            SSL_free(connection.ssl);
            ERR_clear_error();
        }
    } closer{connection};
    if (tls_) {
        // OpenSSL writes with plain write(): a client gone away must not stop the test program.
        // Blocked here, the signal stays with this worker and dies with it.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        if (!Handshake(connection)) return;
    }
    Request request;
    if (!ReadRequest(connection, request)) {
        // Every kind of read failure gets this reply, including a timeout, and the request is not
        // recorded.
        SendAll(connection, Serialise(Response{400, {}, "bad request", {}}, false));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Recorded before dispatch, so a waiting test sees the request even if its response is
        // delayed, its handler throws or no route matches.
        requests_.push_back(request);
    }
    changed_.notify_all();
    Response response;
    try {
        response = Dispatch(request);
    } catch (const std::exception& e) {
        // A failing test handler must not take the whole test program down with it.
        response = Response{500, {{"Content-Type", "text/plain"}}, std::string("handler failed: ") + e.what(), {}};
    }
    WaitDelay(response.delay);
    {
        std::lock_guard lock(mutex_);
        // A server being destroyed drops the reply, and the client just sees the connection close.
        if (stopping_) return;
    }
    // The response gets its own I/O bound, after the handler's delay.
    connection.deadline = Clock::now() + limits_.ioTimeout;
    // HEAD gets the same headers as its route would otherwise send, without the body.
    SendAll(connection, Serialise(response, request.method == "HEAD"));
}

}  // namespace testsupport
