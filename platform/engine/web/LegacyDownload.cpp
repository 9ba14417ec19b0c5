/*
 * Wraps one WebRequest and passes questions on to it. The constructors send it, so its settings
 * are fixed by the time the caller has the object.
 */
#include "platform/engine/web/LegacyDownload.h"

namespace engine {

LegacyDownload::LegacyDownload(std::string url) : request_(WebRequest::Get(std::move(url))) {
    request_->SendWebRequest();
}

// An empty body still goes out as a POST, with length zero.
LegacyDownload::LegacyDownload(std::string url, std::vector<std::uint8_t> postData)
    : request_(std::make_unique<WebRequest>(std::move(url), "POST")) {
    request_->SetUploadData(std::move(postData));
    request_->SendWebRequest();
}

std::string LegacyDownload::error() const { return request_->isDone() ? request_->error() : std::string(); }

std::string LegacyDownload::text() const { return request_->downloadHandler().text(); }

const std::vector<std::uint8_t>& LegacyDownload::bytes() const { return request_->downloadHandler().data(); }

long LegacyDownload::responseCode() const { return request_->responseCode(); }

}  // namespace engine
