/*
 * Gives Lua scripts two ways to fetch over the web: engine.WebRequest, which a script builds,
 * configures and then sends, and the smaller engine.LegacyDownload, which is built from a URL and
 * then only read or disposed. BindWebRequests also registers the result enum and the download
 * handler that a request hands out. Requests and downloads made from a script are held by shared
 * pointers, whichever constructor or static factory made them. Lambdas wrap the members whose
 * value is converted or copied on its way to Lua.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/LegacyDownload.h"
#include "platform/engine/WebRequest.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "src/bind/EngineBind.h"

namespace bind {

namespace {
// The static factories hand over a sole owner, while the constructors below make shared ones.
// Returning the parameter moves ownership into a shared pointer without copying the request, and a
// null request becomes an empty shared pointer.
std::shared_ptr<engine::WebRequest> Shared(std::unique_ptr<engine::WebRequest> request) { return request; }
}  // namespace

void BindWebRequests(lua::State& state) {
    using engine::DownloadHandler;
    using engine::LegacyDownload;
    using engine::WebRequest;
    using Result = WebRequest::Result;

    // The values are listed by hand, so an enumerator added to WebRequest::Result has no name in
    // Lua until it is added here too.
    lua::Enum<Result>(state, "engine.WebRequestResult")
        .Value("InProgress", Result::InProgress)
        .Value("Success", Result::Success)
        .Value("ConnectionError", Result::ConnectionError)
        .Value("ProtocolError", Result::ProtocolError)
        .Value("DataProcessingError", Result::DataProcessingError);

    // A copy of what arrived, as scripts read it: handler.text, handler.data.
    lua::Class<DownloadHandler>(state, "engine.DownloadHandler")
        .Property("text", &DownloadHandler::text)
        .Property("data", [](const DownloadHandler& handler) { return handler.data(); });

    // The two constructors differ by the optional second argument, the method. The response code
    // and the byte count go out as doubles, which hold whole numbers exactly up to 2^53. The
    // shortcuts text and data read through the request's download handler at each access, and the
    // data lambda returns by value, so each read of data makes another copy of the body.
    lua::Class<WebRequest>(state, "engine.WebRequest")
        .Constructor([](const std::string& url) { return std::make_shared<WebRequest>(url); })
        .Constructor([](const std::string& url, const std::string& method) {
            return std::make_shared<WebRequest>(url, method);
        })
        .Static("Get", [](const std::string& url) { return Shared(WebRequest::Get(url)); })
        .Static("Head", [](const std::string& url) { return Shared(WebRequest::Head(url)); })
        .Static("Post", [](const std::string& url, const std::string& body, const std::string& contentType) {
            return Shared(WebRequest::Post(url, body, contentType));
        })
        .Static("Put", [](const std::string& url, const std::string& body) {
            return Shared(WebRequest::Put(url, body));
        })
        .Property("url", &WebRequest::url, &WebRequest::SetUrl)
        .Property("method", &WebRequest::method, &WebRequest::SetMethod)
        .Property("timeout", &WebRequest::timeout, &WebRequest::SetTimeout)
        .Method("SetRequestHeader", [](WebRequest& request, const std::string& name, const std::string& value) {
            // The lambda returns nothing, so a result of the native setter would not reach the
            // script.
            request.SetRequestHeader(name, value);
        })
        .Method("GetRequestHeader",
                [](const WebRequest& request, const std::string& name) { return request.GetRequestHeader(name); })
        .Method("SetUploadData", &WebRequest::SetUploadData)
        .Method("SendWebRequest", &WebRequest::SendWebRequest)
        .Method("Abort", &WebRequest::Abort)
        .Method("Dispose", &WebRequest::Dispose)
        .Property("isDisposed", &WebRequest::isDisposed)
        .Property("isDone", &WebRequest::isDone)
        .Property("progress", &WebRequest::progress)
        .Property("result", &WebRequest::result)
        .Property("responseCode", [](const WebRequest& request) { return static_cast<double>(request.responseCode()); })
        .Property("error", &WebRequest::error)
        .Property("downloadHandler", [](const WebRequest& request) { return request.downloadHandler(); })
        .Property("text", [](const WebRequest& request) { return request.downloadHandler().text(); })
        .Property("data", [](const WebRequest& request) { return request.downloadHandler().data(); })
        .Property("downloadedBytes",
                  [](const WebRequest& request) { return static_cast<double>(request.downloadedBytes()); })
        .Method("GetResponseHeader",
                [](const WebRequest& request, const std::string& name) { return request.GetResponseHeader(name); });

    // Unlike engine.WebRequest, this class offers scripts no send, header or abort call: a script
    // constructs it, watches isDone, then reads error, text or bytes. The two-argument constructor
    // adds a body given as bytes.
    lua::Class<LegacyDownload>(state, "engine.LegacyDownload")
        .Constructor([](const std::string& url) { return std::make_shared<LegacyDownload>(url); })
        .Constructor([](const std::string& url, const std::vector<std::uint8_t>& body) {
            return std::make_shared<LegacyDownload>(url, body);
        })
        .Property("url", &LegacyDownload::url)
        .Property("isDone", &LegacyDownload::isDone)
        .Property("progress", &LegacyDownload::progress)
        .Property("error", &LegacyDownload::error)
        .Property("text", &LegacyDownload::text)
        .Property("bytes", [](const LegacyDownload& download) { return download.bytes(); })
        .Property("responseCode",
                  [](const LegacyDownload& download) { return static_cast<double>(download.responseCode()); })
        .Property("isDisposed", &LegacyDownload::isDisposed)
        .Method("Dispose", &LegacyDownload::Dispose);
}

}  // namespace bind
