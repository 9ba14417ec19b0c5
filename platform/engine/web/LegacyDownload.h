#pragma once
// The engine's older download object: it starts the moment it is made (a GET, or a POST when a
// body is given) and is done once its transfer ended, successfully or not. It moves forward
// with the frame loop's WebRequest::PollAll, like every web request. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/web/WebRequest.h"

namespace engine {

class LegacyDownload {
public:
    explicit LegacyDownload(std::string url);
    LegacyDownload(std::string url, std::vector<std::uint8_t> postData);

    const std::string& url() const { return request_->url(); }
    bool isDone() const { return request_->isDone(); }
    float progress() const { return request_->progress(); }
    // Empty until done and on success; the request's error text otherwise.
    std::string error() const;
    // What arrived so far. After Dispose: std::logic_error.
    std::string text() const;
    const std::vector<std::uint8_t>& bytes() const;
    long responseCode() const;

    // Stops the transfer and frees the body. Idempotent.
    void Dispose() { request_->Dispose(); }
    bool isDisposed() const { return request_->isDisposed(); }

private:
    std::unique_ptr<WebRequest> request_;
};

}  // namespace engine
