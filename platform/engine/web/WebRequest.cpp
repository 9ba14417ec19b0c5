/*
 * Runs web requests over one shared libcurl multi handle and reads local addresses straight from
 * disk. SendWebRequest puts the request on the active list, then either marks it deferred (a local
 * file, or a failure known at once) or starts a transfer whose callbacks collect headers and body.
 * PollAll moves everything on, and the outcomes it finds end in Finish, which stores the result
 * and takes the request off the list. Settings can be changed only before sending, and the result
 * getters throw after Dispose.
 */
#include "platform/engine/web/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/Strings.h"

namespace engine {

namespace {

// Every request in flight, file reads included. Main thread only, like the requests.
std::vector<WebRequest*>& Active() {
    // Plain pointers that own nothing: Finish and Dispose take a request out, and the destructor
    // calls Dispose, so no entry outlives its request.
    static std::vector<WebRequest*> active;
    return active;
}

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

void Forget(WebRequest* request) {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), request), active.end());
}

// Lives as long as the process, so no request can outlive it at exit.
CURLM* Multi() {
    // Runs once, so a failed start is remembered as null; StartTransfer turns that into a deferred
    // failure and PollAll skips its network half.
    static CURLM* multi = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return static_cast<CURLM*>(nullptr);
        return curl_multi_init();
    }();
    return multi;
}

// The trusted-CA setting. libcurl takes a given CA bundle instead of the system's, so the
// system's bundle and the file's certificates are handed over together.
struct TrustedCa {
    std::string file;
    // While this is empty, StartTransfer leaves libcurl's own CA setting alone.
    std::string bundle;
};

TrustedCa& Trusted() {
    static TrustedCa trusted;
    return trusted;
}

// A file that cannot be opened gives the same empty text as an empty one; SetTrustedCaFile then
// finds no certificate in it and refuses it.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountCertificates(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return 0;
    int count = 0;
    // Each read goes on where the last one ended, and the first that yields no certificate ends
    // the count.
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_free(certificate);
        ++count;
    }
    BIO_free(bio);
    // The read that ends the loop leaves "no start line" queued; the next handshake must not see it.
    ERR_clear_error();
    return count;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The check for method and header names. Spaces, control characters and separators would break the
// request's line structure, so "X-Id" passes while "X Id" and "X:Id" do not. The unsigned cast
// keeps bytes above 127 from counting as negative.
bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || std::string_view("()<>@,;:\\\"/[]?={}").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// Percent-escapes decoded; a malformed escape is kept as it stands.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A single pass, so decoded text is not decoded again: "a%20b" gives "a b", "%2520" gives
    // "%20", and "100%" stays as it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The file a "file://" or "jar:file://…!/assets/" address names, or empty when it is neither
// or is malformed (malformed is set then).
std::string LocalPath(std::string_view url, bool& isLocal, bool& malformed) {
    isLocal = malformed = false;
    if (StartsWithNoCase(url, "jar:file://")) {
        isLocal = true;
        constexpr std::string_view marker = "!/assets/";
        auto at = url.find(marker);
        if (at == std::string_view::npos) {
            malformed = true;
            return {};
        }
        // What stands before the marker is ignored; the rest is decoded and looked up under
        // streamingAssetsPath, so "!/assets/a%20b.txt" names "a b.txt" there.
        return Application::streamingAssetsPath() + "/" + PercentDecode(url.substr(at + marker.size()));
    }
    if (StartsWithNoCase(url, "file://")) {
        isLocal = true;
        std::string_view rest = url.substr(7);
        // Removes 9 of the 10 characters matched: the slash stays as the start of the absolute
        // path.
        if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
        if (rest.empty() || rest.front() != '/') {  // another host: not a local file
            malformed = true;
            return {};
        }
        return PercentDecode(rest);
    }
    return {};
}

// Stands in when the status line carried no reason phrase, as with HTTP/2.
const char* StandardReason(long code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Error";
    }
}

// Gives common failures a fixed text, with the TLS ones sharing a single text. Broken connections
// add libcurl's own description, and codes without a case here use that description alone.
std::string CurlErrorText(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported Protocol";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE: return "Unable to complete SSL connection";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE: return "Connection error: " + std::string(curl_easy_strerror(code));
        default: return curl_easy_strerror(code);
    }
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)) { SetMethod(std::move(method)); }

WebRequest::~WebRequest() { Dispose(); }

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

std::unique_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_unique<WebRequest>(std::move(url), "HEAD");
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_unique<WebRequest>(std::move(url), "POST");
    request->SetUploadText(body);
    // An empty type sets no header here; StartTransfer then declares a body as
    // application/octet-stream.
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
    auto request = std::make_unique<WebRequest>(std::move(url), "PUT");
    request->SetUploadText(body);
    return request;
}

void WebRequest::CheckNotSent(const char* what) const {
    // Tested before sent_, so a request that was sent and then disposed reports the disposal.
    if (disposed_) throw std::logic_error(std::string("WebRequest: cannot ") + what + " after Dispose");
    if (sent_) throw std::logic_error(std::string("WebRequest: cannot ") + what + " once the request was sent");
}

void WebRequest::CheckNotDisposed() const {
    if (disposed_) throw std::logic_error("WebRequest: the request has been disposed");
}

void WebRequest::SetUrl(std::string url) {
    CheckNotSent("change the URL");
    url_ = std::move(url);
}

void WebRequest::SetMethod(std::string method) {
    CheckNotSent("change the method");
    // Upper case first, so "get" and "GET" are the same method and the exact comparisons with
    // "HEAD", "GET" and "POST" further down hold.
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!IsToken(method)) throw std::invalid_argument("WebRequest: invalid method '" + method + "'");
    method_ = std::move(method);
}

void WebRequest::SetTimeout(int seconds) {
    CheckNotSent("change the timeout");
    // 0 is allowed and means no limit on the whole transfer, as StartTransfer sets one only for
    // values above 0.
    if (seconds < 0) throw std::invalid_argument("WebRequest: negative timeout " + std::to_string(seconds));
    timeout_ = seconds;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    CheckNotSent("set a header");
    if (!IsToken(name)) throw std::invalid_argument("WebRequest: invalid header name '" + std::string(name) + "'");
    // A line break would end the header and send the rest as a line of its own; a zero byte would
    // cut the line short when it is passed on as a C string.
    if (value.find_first_of("\r\n") != std::string_view::npos || value.find('\0') != std::string_view::npos)
        throw std::invalid_argument("WebRequest: header '" + std::string(name) + "' has a line break in its value");
    // Names match without regard to case and stay unique: setting "content-type" after
    // "Content-Type" replaces the value and keeps the first spelling and place.
    for (auto& [existing, existingValue] : requestHeaders_) {
        if (EqualsIgnoringAsciiCase(existing, name)) {
            existingValue = std::string(value);
            return;
        }
    }
    requestHeaders_.emplace_back(std::string(name), std::string(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [existing, value] : requestHeaders_)
        if (EqualsIgnoringAsciiCase(existing, name)) return value;
    return {};
}

void WebRequest::SetUploadData(std::vector<std::uint8_t> body) {
    CheckNotSent("set the body");
    upload_ = std::move(body);
}

void WebRequest::SetDownloadFile(std::string path) {
    CheckNotSent("set the download file");
    downloadFile_ = std::move(path);
}

void WebRequest::SetUploadText(std::string_view body) { SetUploadData({body.begin(), body.end()}); }

void WebRequest::SendWebRequest() {
    CheckNotSent("send");
    sent_ = true;
    // Listed before the kind of address is known, because PollAll finds deferred failures and file
    // reads through this list too.
    Active().push_back(this);
    bool isLocal = false, malformed = false;
    // Only the two flags are wanted here; FinishFile works the path out again when it reads.
    LocalPath(url_, isLocal, malformed);
    if (malformed) return DeferFailure("Malformed URL");
    if (isLocal) {
        deferred_ = Deferred::File;
        return;
    }
    StartTransfer();
}

void WebRequest::DeferFailure(std::string error) {
    // Reported on the next poll, like every other outcome, so callers see one completion path.
    deferred_ = Deferred::Failed;
    deferredError_ = std::move(error);
}

void WebRequest::StartTransfer() {
    CURLM* multi = Multi();
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) return DeferFailure("Cannot start the transfer: the network library failed to initialise");
    easy_ = easy;

    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Leads PollAll from a finished handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using process-wide signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // One redirect more than this ends the transfer as "Redirect limit exceeded".
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Local addresses are ours to read; libcurl only ever speaks HTTP, also when redirected.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A proxy from the environment must never capture loopback traffic (tests, local tools).
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (timeout_ > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeout_));
    if (const std::string& bundle = Trusted().bundle; !bundle.empty()) {
        // libcurl takes its own copy, so a later SetTrustedCaFile or ClearTrustedCa does not touch
        // a transfer already started.
        curl_blob blob{const_cast<char*>(bundle.data()), bundle.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }

    const bool hasBody = !upload_.empty();
    // A HEAD request goes out without its upload data, if it has any.
    if (method_ == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method_ == "GET" && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (hasBody || method_ == "POST") {
            // The size is given explicitly because the body may contain zero bytes, at which
            // libcurl would otherwise stop counting.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
            // libcurl keeps this pointer without copying, so upload_ must not change while the
            // transfer runs: the setters refuse after sending, and Dispose releases the transfer
            // before clearing it. An empty body passes "" because with null libcurl would ask a
            // read callback for the data.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, upload_.empty() ? "" : reinterpret_cast<const char*>(upload_.data()));
        }
        // Replaces only the method word. A PUT with a body is built like a POST and named PUT; a
        // DELETE without one is built like a GET and named DELETE.
        if (method_ != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }

    curl_slist* list = nullptr;
    bool hasContentType = false, hasExpect = false;
    for (const auto& [name, value] : requestHeaders_) {
        hasContentType |= EqualsIgnoringAsciiCase(name, "Content-Type");
        hasExpect |= EqualsIgnoringAsciiCase(name, "Expect");
        // "Name;" is how libcurl is told to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // libcurl would add its own form type to POST bodies and wait for "100 Continue" on large ones.
    if (!hasContentType)
        list = curl_slist_append(list, hasBody ? "Content-Type: application/octet-stream" : "Content-Type:");
    // A name with nothing after its colon removes the header that libcurl would add by itself.
    if (!hasExpect) list = curl_slist_append(list, "Expect:");
    // libcurl uses the list in place, so it is kept until ReleaseTransfer frees it.
    headerList_ = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        // The request stays on the active list, so the failure deferred next is reported by the
        // following poll.
        ReleaseTransfer();
        DeferFailure("Cannot start the transfer");
    }
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<WebRequest*>(self)->download_.Append(data, size * count);
    // Any other count than the one received would make libcurl abort with a write error.
    return size * count;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    // libcurl hands over one header line per call, line ending included. The blank line that
    // closes a block becomes empty here and matches neither branch.
    std::string_view line = Trim(std::string_view(data, size * count));
    if (StartsWithNoCase(line, "HTTP/")) {
        // A new status line starts a new header block: after a redirect or an interim response.
        request->responseHeaders_.clear();
        // From "HTTP/1.1 404 Not Found" the rest is "404 Not Found" and the reason "Not Found";
        // "HTTP/2 404" has no second space and leaves the reason empty.
        auto firstSpace = line.find(' ');
        request->statusReason_.clear();
        if (firstSpace != std::string_view::npos) {
            auto rest = line.substr(firstSpace + 1);
            auto secondSpace = rest.find(' ');
            if (secondSpace != std::string_view::npos) request->statusReason_ = std::string(Trim(rest.substr(secondSpace + 1)));
        }
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Repeated names are kept as separate entries, in the order received.
        request->responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                               std::string(Trim(line.substr(colon + 1))));
    }
    return size * count;
}

void WebRequest::PollAll() {
    // Copy: finishing a request changes the active list.
    std::vector<WebRequest*> deferred;
    for (WebRequest* request : Active())
        if (request->deferred_ != Deferred::None) deferred.push_back(request);
    for (WebRequest* request : deferred) {
        if (request->deferred_ == Deferred::File)
            request->FinishFile();
        else
            request->Finish(Result::ConnectionError, request->deferredError_);
    }

    CURLM* multi = Multi();
    // Without the library no transfer can have started, and the deferred outcomes are already
    // dealt with above.
    if (!multi) return;
    int running = 0;
    // Does what can be done without waiting; finished transfers are then picked up from the
    // message queue, not from the running count.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        // The result code is passed by value because FinishTransfer frees the handle, after which
        // the message may no longer be read.
        if (request) request->FinishTransfer(message->data.result);
    }
}

std::size_t WebRequest::ActiveCount() { return Active().size(); }

std::vector<std::string> WebRequest::ActiveUrls() {
    std::vector<std::string> urls;
    for (const WebRequest* request : Active()) urls.push_back(request->url_);
    return urls;
}

// Both checks come before anything is stored, so a throw leaves the earlier setting in force. A
// new setting counts for transfers started from then on.
void WebRequest::SetTrustedCaFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec))
        throw std::runtime_error("Trusted CA file not found: " + path);
    const std::string pem = ReadText(path);
    if (CountCertificates(pem) == 0)
        throw std::runtime_error("Trusted CA file holds no PEM certificate: " + path);
    std::string bundle;
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info && info->cainfo) bundle = ReadText(info->cainfo);
    // Without the line break, the last line of the system's bundle could run into the file's first
    // BEGIN line.
    if (!bundle.empty() && bundle.back() != '\n') bundle += '\n';
    Trusted() = TrustedCa{path, bundle + pem};
}

void WebRequest::ClearTrustedCa() { Trusted() = TrustedCa{}; }

const std::string& WebRequest::TrustedCaFile() { return Trusted().file; }

void WebRequest::FinishFile() {
    bool isLocal = false, malformed = false;
    std::filesystem::path path = LocalPath(url_, isLocal, malformed);
    std::error_code ec;
    // Directories and other special files are reported the same way as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) return Finish(Result::ConnectionError, "File not found: " + path.string());
    if (!downloadFile_.empty() && method_ != "HEAD") return CopyLocalFile(path);
    std::vector<std::uint8_t> bytes;
    try {
        // A HEAD reads the file as well, so an unreadable one fails there too; only the bytes are
        // dropped.
        bytes = ReadFileBytes(path);
    } catch (const std::runtime_error&) {
        return Finish(Result::ConnectionError, "Cannot read file: " + path.string());
    }
    // A file has no status of its own; 200 lets callers treat it like a successful HTTP answer.
    responseCode_ = 200;
    if (method_ != "HEAD") download_.Assign(std::move(bytes));
    Finish(Result::Success, {});
}

void WebRequest::FinishTransfer(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Has to be read before ReleaseTransfer, which frees the handle.
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    ReleaseTransfer();
    if (code != CURLE_OK) {
        Result kind = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ? Result::DataProcessingError
                                                                                       : Result::ConnectionError;
        return Finish(kind, CurlErrorText(code));
    }
    // For libcurl an HTTP error status is a completed transfer, so it is sorted out here. The text
    // starts with "HTTP/1.1" whatever version was spoken: a 404 without a reason gives "HTTP/1.1
    // 404 Not Found".
    if (status >= 400) {
        std::string reason = statusReason_.empty() ? StandardReason(status) : statusReason_;
        return Finish(Result::ProtocolError, "HTTP/1.1 " + std::to_string(status) + " " + reason);
    }
    // On failure SaveBody has already called Finish with the error.
    if (!SaveBody()) return;
    Finish(Result::Success, {});
}

void WebRequest::CopyLocalFile(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe; fstat then checks the very file that was
    // opened, not whatever the path names by now.
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (in < 0 || ::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (in >= 0) ::close(in);
        return Finish(Result::ConnectionError, "Cannot read file: " + path.string());
    }
    FileCloser closeIn{in};
    // Opened only once the source is known to be readable, because opening empties an existing
    // target.
    const int out = OpenDownloadFile();
    if (out < 0) return;
    FileCloser closeOut{out};
    try {
        CopyFileContents(in, static_cast<std::uint64_t>(info.st_size), out, downloadFile_);
    } catch (const std::runtime_error& error) {
        return Finish(Result::DataProcessingError, "Cannot write file: " + downloadFile_ + ": " + error.what());
    }
    responseCode_ = 200;
    Finish(Result::Success, {});
}

int WebRequest::OpenDownloadFile() {
    const int out = ::open(downloadFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) Finish(Result::DataProcessingError, "Cannot write file: " + downloadFile_ + ": " + std::strerror(errno));
    return out;
}

bool WebRequest::SaveBody() {
    if (downloadFile_.empty() || method_ == "HEAD") return true;
    const int out = OpenDownloadFile();
    if (out < 0) return false;
    FileCloser closer{out};
    const auto& body = download_.data();
    for (std::size_t at = 0; at < body.size();) {
        // A write may take only part of the data: if 4 of 10 bytes went out, the next round writes
        // 6 from offset 4. An interrupted call is simply repeated.
        const ssize_t wrote = ::write(out, body.data() + at, body.size() - at);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) {
            Finish(Result::DataProcessingError, "Cannot write file: " + downloadFile_ + ": " + std::strerror(errno));
            return false;
        }
        at += static_cast<std::size_t>(wrote);
    }
    download_.Clear();
    return true;
}

// The common end of polled and aborted requests. responseCode_ is not touched, so callers set it
// beforehand; leaving the active list keeps later polls from handling the request again.
void WebRequest::Finish(Result result, std::string error) {
    if (!downloadFile_.empty()) download_.Clear();  // a failure's body is not kept either
    deferred_ = Deferred::None;
    deferredError_.clear();
    result_ = result;
    error_ = std::move(error);
    done_ = true;
    Forget(this);
}

void WebRequest::ReleaseTransfer() {
    if (easy_) {
        // The order matters: the handle leaves the multi handle before it is cleaned up, and the
        // header list it uses is freed last. Both pointers are then nulled, so a second call does
        // nothing.
        if (CURLM* multi = Multi()) curl_multi_remove_handle(multi, static_cast<CURL*>(easy_));
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    if (headerList_) {
        curl_slist_free_all(static_cast<curl_slist*>(headerList_));
        headerList_ = nullptr;
    }
}

void WebRequest::Abort() {
    // Only a request in flight can be aborted, deferred ones included: Finish resets their mark,
    // so the next poll passes them by.
    if (!sent_ || done_ || disposed_) return;
    ReleaseTransfer();
    Finish(Result::ConnectionError, "Request aborted");
}

// Ends a running request without giving it a result. The transfer goes first, because libcurl
// still points to this object and to upload_.
void WebRequest::Dispose() {
    if (disposed_) return;
    ReleaseTransfer();
    Forget(this);
    disposed_ = true;
    download_.Clear();
    responseHeaders_.clear();
    upload_.clear();
}

float WebRequest::progress() const {
    if (done_) return 1.0f;
    if (!easy_) return 0.0f;
    curl_off_t total = -1;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // The length is -1 when the server did not give one, so progress stays at 0 until the request
    // is done.
    if (total <= 0) return 0.0f;
    float fraction = static_cast<float>(download_.data().size()) / static_cast<float>(total);
    // 50 of 200 bytes give 0.25, but all 200 give 0.99 until Finish has run, so 1 is kept for done
    // requests.
    return std::min(fraction, 0.99f);
}

WebRequest::Result WebRequest::result() const {
    CheckNotDisposed();
    return result_;
}

long WebRequest::responseCode() const {
    CheckNotDisposed();
    return responseCode_;
}

const std::string& WebRequest::error() const {
    CheckNotDisposed();
    return error_;
}

const DownloadHandler& WebRequest::downloadHandler() const {
    CheckNotDisposed();
    return download_;
}

std::uint64_t WebRequest::downloadedBytes() const {
    CheckNotDisposed();
    return download_.data().size();
}

const WebRequest::Headers& WebRequest::responseHeaders() const {
    CheckNotDisposed();
    return responseHeaders_;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    // Goes through the getter, so it throws after Dispose; of repeated headers the first one
    // received is returned.
    for (const auto& [existing, value] : responseHeaders()) {
        if (EqualsIgnoringAsciiCase(existing, name)) return value;
    }
    return {};
}

}  // namespace engine
