#include "platform/engine/web/WebRequest.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::DownloadHandler;
using engine::WebRequest;

std::shared_ptr<WebRequest> Shared(std::unique_ptr<WebRequest> request) { return std::shared_ptr<WebRequest>(std::move(request)); }

std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& body, const std::string& contentType) {
    return Shared(WebRequest::Post(url, body, contentType));
}
}  // namespace

void RegisterWebRequest(State& state) {
    // A copy of the body as it was when read: read it again after more has arrived.
    lua::Class<DownloadHandler>(state, "DownloadHandler")
        .Property("text", &DownloadHandler::text)
        .Property("data", [](const DownloadHandler& d) { return d.data(); });
    lua::Class<WebRequest>(state, "WebRequest")
        .Constructor<std::string>()
        .Constructor<std::string, std::string>()
        .Static("Get", [](const std::string& url) { return Shared(WebRequest::Get(url)); })
        .Static("Head", [](const std::string& url) { return Shared(WebRequest::Head(url)); })
        .Static("Post", [](const std::string& url, const std::string& body) {
            return Post(url, body, "application/x-www-form-urlencoded");
        })
        .Static("Post", &Post)
        .Static("Put", [](const std::string& url, const std::string& body) { return Shared(WebRequest::Put(url, body)); })
        .Property("url", &WebRequest::url, [](WebRequest& r, const std::string& url) { r.SetUrl(url); })
        .Property("method", &WebRequest::method, [](WebRequest& r, const std::string& m) { r.SetMethod(m); })
        .Property("timeout", &WebRequest::timeout, &WebRequest::SetTimeout)
        .Method("SetRequestHeader",
                [](WebRequest& r, const std::string& name, const std::string& value) { r.SetRequestHeader(name, value); })
        .Method("GetRequestHeader", [](const WebRequest& r, const std::string& name) { return r.GetRequestHeader(name); })
        .Property("uploadData", [](const WebRequest& r) { return r.uploadData(); },
                  [](WebRequest& r, std::vector<std::uint8_t> body) { r.SetUploadData(std::move(body)); })
        .Method("SendWebRequest",
                [](const std::shared_ptr<WebRequest>& r) {
                    r->SendWebRequest();
                    return r;
                })
        .Method("Abort", &WebRequest::Abort)
        .Method("Dispose", &WebRequest::Dispose)
        .Property("isDisposed", &WebRequest::isDisposed)
        .Property("isSent", &WebRequest::isSent)
        .Property("isDone", &WebRequest::isDone)
        .Property("progress", &WebRequest::progress)
        .Property("result", &WebRequest::result)
        .Property("responseCode", [](const WebRequest& r) { return static_cast<double>(r.responseCode()); })
        .Property("error", &WebRequest::error)
        .Property("downloadHandler", [](const WebRequest& r) { return r.downloadHandler(); })
        .Property("downloadedBytes", [](const WebRequest& r) { return static_cast<double>(r.downloadedBytes()); })
        .Method("GetResponseHeader",
                [](const WebRequest& r, const std::string& name) { return r.GetResponseHeader(name); });
    lua::Enum<WebRequest::Result>(state, "WebRequest.Result")
        .Value("InProgress", WebRequest::Result::InProgress)
        .Value("Success", WebRequest::Result::Success)
        .Value("ConnectionError", WebRequest::Result::ConnectionError)
        .Value("ProtocolError", WebRequest::Result::ProtocolError)
        .Value("DataProcessingError", WebRequest::Result::DataProcessingError);
}

}  // namespace lua::bindings
