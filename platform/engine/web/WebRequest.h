#pragma once
// One HTTP(S) request, or a read of a "file://" or package "jar:file://…!/assets/…" address.
// Sending never blocks: libcurl's multi interface moves every request forward when the frame
// loop calls PollAll, and isDone turns true on the poll that finishes it. Failures (refused,
// unresolved, timed out, missing file) end in a done request with result() and error() set.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/web/DownloadHandler.h"

namespace engine {

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    using Headers = std::vector<std::pair<std::string, std::string>>;

    WebRequest() = default;
    explicit WebRequest(std::string url, std::string method = "GET");
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Head(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    static std::unique_ptr<WebRequest> Put(std::string url, std::string body);

    // Setters throw std::logic_error once the request was sent, so a running transfer never
    // sees its inputs change.
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    const std::string& method() const { return method_; }
    void SetMethod(std::string method);  // upper-cased; any token (GET, POST, PUT, HEAD, DELETE, …)
    // Seconds for the whole transfer; 0 waits for as long as it takes. Negative throws.
    int timeout() const { return timeout_; }
    void SetTimeout(int seconds);

    // Headers are sent in the order first set; setting a name again (any case) replaces its
    // value in place. A name or value that would break the header block throws
    // std::invalid_argument. Without a Content-Type, a body goes out as
    // "application/octet-stream".
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::string GetRequestHeader(std::string_view name) const;
    const Headers& requestHeaders() const { return requestHeaders_; }

    // The body goes to the file at `path` instead of memory, written only once the request
    // succeeded: made anew or replaced, and the download handler stays empty. A file read is
    // copied by the kernel. A file that cannot be written fails the request as a
    // DataProcessingError "Cannot write file: <path>: <reason>".
    void SetDownloadFile(std::string path);
    const std::string& downloadFile() const { return downloadFile_; }

    void SetUploadData(std::vector<std::uint8_t> body);
    void SetUploadText(std::string_view body);
    const std::vector<std::uint8_t>& uploadData() const { return upload_; }

    // Starts the request. Sending twice or after Dispose throws std::logic_error.
    void SendWebRequest();
    // Ends a running request at once as a ConnectionError "Request aborted".
    void Abort();
    // Stops any transfer and frees the buffers. Idempotent; afterwards the outcome getters
    // below throw std::logic_error.
    void Dispose();
    bool isDisposed() const { return disposed_; }

    bool isSent() const { return sent_; }
    bool isDone() const { return done_; }
    // 1 exactly when done; below 1 before, following the download when its size is known.
    float progress() const;

    Result result() const;
    // 0 until a status line arrived; 200 for a file read.
    long responseCode() const;
    // Empty on success. HTTP errors read "HTTP/1.1 404 Not Found".
    const std::string& error() const;
    const DownloadHandler& downloadHandler() const;
    std::uint64_t downloadedBytes() const;
    // Headers of the final response (after redirects), in arrival order.
    const Headers& responseHeaders() const;
    // First response header of that name, any case; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    // Moves every sent request forward without blocking; completes file reads sent before
    // this call. The frame loop calls it once per frame.
    static void PollAll();
    // Requests sent and not yet done.
    static std::size_t ActiveCount();
    // Their addresses, in the order they were sent.
    static std::vector<std::string> ActiveUrls();

    // A PEM file whose certificates every HTTPS request trusts besides the system's store
    // (a private or test CA); read once here, so later changes to the file are not seen.
    // Peer and host verification always stay on. std::runtime_error when the file cannot be
    // read or holds no certificate; the previous setting then stays. Requests already sent
    // keep the trust they started with.
    static void SetTrustedCaFile(const std::string& path);
    // Back to the system's store alone.
    static void ClearTrustedCa();
    // The file set, or empty.
    static const std::string& TrustedCaFile();

private:
    enum class Deferred { None, File, Failed };

    void CheckNotSent(const char* what) const;
    void CheckNotDisposed() const;
    void StartTransfer();
    void DeferFailure(std::string error);
    void FinishFile();
    // Where a download file is set: the body written there; false after a failed Finish.
    bool SaveBody();
    void CopyLocalFile(const std::filesystem::path& path);
    int OpenDownloadFile();  // -1 after a failed Finish
    void FinishTransfer(int curlCode);
    void Finish(Result result, std::string error);
    void ReleaseTransfer();

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    std::string method_ = "GET";
    int timeout_ = 0;
    Headers requestHeaders_;
    std::vector<std::uint8_t> upload_;

    bool sent_ = false;
    bool done_ = false;
    bool disposed_ = false;
    Deferred deferred_ = Deferred::None;
    std::string deferredError_;

    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string statusReason_;
    std::string error_;
    DownloadHandler download_;
    std::string downloadFile_;
    Headers responseHeaders_;

    void* easy_ = nullptr;     // CURL*
    void* headerList_ = nullptr;  // curl_slist*
};

}  // namespace engine
