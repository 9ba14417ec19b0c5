// HomeScreen's backend requests: 1001 start the user, 1002 risk check, 1006 re-bind identifiers,
// 1004 upload an event (wire forms in docs/backend.md).
//
// Each retry or "next" chain is one loop inside one routine: each attempt's request is owned by
// the loop body and disposed before the next attempt, so a long outage costs no memory, and a
// stop on destroy disposes the request in flight.
#include "src/sdk/HomeScreen.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/DebugLog.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/PackageInfo.h"

namespace MySdk {

namespace {

using AppFramework::DebugLog;
using components::JsonData;
using components::JsonMapper;
using engine::WebRequest;

constexpr int kTimeoutSeconds = 2;

void ReplaceAll(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + HomeScreen::kTokenMark.size()))
        text.replace(at, secret.size(), HomeScreen::kTokenMark);
}

// A token as it stands in the text and as a JSON body writes it (escapes), both masked.
void Mask(std::string& text, const std::string& secret) {
    ReplaceAll(text, secret);
    const std::string quoted = JsonMapper::ToJson(JsonData(secret));
    if (const std::string escaped = quoted.substr(1, quoted.size() - 2); escaped != secret) ReplaceAll(text, escaped);
}

// The copy of a logged text with the current token (and another one, a response's) masked.
std::string Masked(std::string text, const std::string* other = nullptr) {
    if (HomeScreen::token) Mask(text, *HomeScreen::token);
    if (other) Mask(text, *other);
    return text;
}

std::unique_ptr<WebRequest> BackendRequest(const std::string& url, const char* method, const char* code, int timeout) {
    auto request = std::make_unique<WebRequest>(url, method);
    if (timeout > 0) request->SetTimeout(timeout);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("X-Forwarded", code);
    return request;
}

std::string BodyJson(const lua::ObjectDictionary& body) { return JsonMapper::ToJson(components::ToJsonData(body)); }

bool ThemeRule(const JsonData& data) {
    std::string text = data.ContainsKey("theme") ? data["theme"].GetString() : "#0000FF";
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text == "#FF0000";
}

const char* BoolText(bool value) { return value ? "True" : "False"; }
std::int64_t MillisecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Sends the request and resumes once it is done.
engine::WaitUntil Completion(WebRequest& request) {
    request.SendWebRequest();
    return engine::WaitUntil{[pending = &request] { return pending->isDone(); }};
}

bool Succeeded(const WebRequest& request) { return request.result() == WebRequest::Result::Success; }

// Logs the response (masked, also for a token it carries) before reading it, so an unreadable
// answer is still seen; the reader's error then ends the routine.
JsonData ReadResponse(const std::string& text) {
    std::optional<JsonData> root;
    std::exception_ptr failure;
    try {
        root = JsonMapper::ToObject(text);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    const std::string* carried = nullptr;
    if (root && root->IsObject() && root->ContainsKey("data")) {
        const JsonData& data = (*root)["data"];
        if (data.IsObject() && data.ContainsKey("token") && data["token"].IsString()) carried = &data["token"].GetString();
    }
    DebugLog::Log(Masked("Response: " + text, carried));
    if (failure) std::rethrow_exception(failure);
    return std::move(*root);
}

}  // namespace

void HomeScreen::StartUserRequest() { StartCoroutine(StartUserRoutine(), "HomeScreen.StartUserRoutine"); }

void HomeScreen::RiskCheckRequest(float delaySeconds, int requestGeneration) {
    StartCoroutine(RiskCheckRoutine(delaySeconds, requestGeneration), "HomeScreen.RiskCheckRoutine");
}

void HomeScreen::RebindIdsRequest(int rebindGeneration) {
    StartCoroutine(RebindIdsRoutine(rebindGeneration), "HomeScreen.RebindIdsRoutine");
}

void HomeScreen::UploadEventRequest(std::shared_ptr<lua::ObjectDictionary> data, std::string eventToken) {
    if (!data) throw std::invalid_argument("HomeScreen.UploadEventRequest: data is null");
    StartCoroutine(UploadEventRoutine(std::move(data), std::move(eventToken)), "HomeScreen.UploadEventRoutine");
}

void HomeScreen::ShowFailure(const WebRequest& request) {
    const std::string error = request.error();
    DebugLog::LogError("Error: " + error);
    show_errorText("Error:\n" + error);
}

void HomeScreen::RequestNext() { RiskCheckRequest(0, ++initRequestCounter_); }

engine::Routine HomeScreen::StartUserRoutine() {
    for (;;) {
        const int now_request_id = initRequestCounter_;
        co_await engine::WaitForSecondsRealtime{0.25f};
        if (now_request_id != initRequestCounter_) co_return;
        show_requestText("Request:\n初始化");
        show_responsetText("Response:\n");
        show_errorText("Error:\n");

        lua::ObjectDictionary body;
        insertParameters(body);
        DeviceInfo::insertParameters(body);
        PackageInfo::insertParameters(body);
        const std::string json = BodyJson(body);
        DebugLog::Log(Masked(json));
        auto request = BackendRequest(serviceUrl_, "POST", "1001", kTimeoutSeconds);
        request->SetUploadText(json);
        co_await Completion(*request);
        if (now_request_id != initRequestCounter_) co_return;

        if (!Succeeded(*request)) {
            ShowFailure(*request);
            request.reset();
            co_await engine::WaitForSecondsRealtime{2.0f};
            // A newer start during the wait runs on its own; a retry beside it would share its
            // generation and send a second 1001.
            if (now_request_id != initRequestCounter_) co_return;
            continue;
        }

        const JsonData root = ReadResponse(request->downloadHandler().text());
        request.reset();
        if (root["code"].GetInt() != 0) co_return;
        const JsonData& data = root["data"];
        uid = data["uid"].GetLong();
        token = data["token"].GetString();
        if (data.ContainsKey("info")) {
            const JsonData& info = data["info"];
            invite_code = info.ContainsKey("invite_code") ? info["invite_code"].GetString() : std::string();
            theme = ThemeRule(info);
            if (auto observer = themeObserver.load()) observer->onTheme(theme);
            if (auto observer = inviteObserver.load()) observer->onCode(invite_code);
        }
        if (data.ContainsKey("next") && token && uid != 0) {
            show_responsetText(std::string("Response:\nNeed Next:") + BoolText(theme) + "," + invite_code);
            RiskCheckRequest(static_cast<float>(data["next"].GetInt()), now_request_id);
        } else {
            show_responsetText(std::string("Response:\nFinish:") + BoolText(theme) + "," + invite_code);
        }
        co_return;
    }
}

engine::Routine HomeScreen::RiskCheckRoutine(float next, int request_id) {
    for (;;) {
        const int now_request_id = request_id;
        co_await engine::WaitForSeconds{next};
        if (now_request_id != initRequestCounter_) co_return;
        show_requestText("Request:\n初始化->next用户风控");
        show_responsetText("Response:\n");
        show_errorText("Error:\n");

        const std::string url = serviceUrl_ + "?uid=" + std::to_string(uid) + "&token=" + token.value_or("") +
                                "&timestamp=" + std::to_string(MillisecondsSinceEpoch());
        DebugLog::Log(Masked(url));
        auto request = BackendRequest(url, "GET", "1002", kTimeoutSeconds);
        co_await Completion(*request);
        if (now_request_id != initRequestCounter_) co_return;

        if (!Succeeded(*request)) {
            ShowFailure(*request);
            next = 1.0f;
            continue;
        }

        const JsonData root = ReadResponse(request->downloadHandler().text());
        request.reset();
        if (root["code"].GetInt() != 0) co_return;
        const JsonData& data = root["data"];
        theme = ThemeRule(data);
        if (auto observer = themeObserver.load()) observer->onTheme(theme);
        if (data.ContainsKey("next") && token && uid != 0) {
            show_responsetText(std::string("Response:\nNeed Next:") + BoolText(theme) + "," + invite_code);
            next = static_cast<float>(data["next"].GetInt());
            continue;
        }
        show_responsetText(std::string("Response:\nFinish:") + BoolText(theme) + "," + invite_code);
        co_return;
    }
}

engine::Routine HomeScreen::RebindIdsRoutine(int rebind_request_id) {
    for (;;) {
        if (!token || uid == 0) {
            InitUser();
            co_return;
        }
        const int now_rebind_request_id = rebind_request_id;
        co_await engine::WaitForSeconds{0.5f};
        if (now_rebind_request_id != rebindRequestCounter_) co_return;

        lua::ObjectDictionary body;
        body.Add("uid", uid);
        body.Add("token", token ? lua::ObjectValue(*token) : lua::ObjectValue());
        if (adid) body.Add("adjust_id", *adid);
        if (gaid) body.Add("idfa_id", *gaid);
        const std::string json = BodyJson(body);
        DebugLog::Log(Masked(json));
        auto request = BackendRequest(serviceUrl_, "POST", "1006", kTimeoutSeconds);
        request->SetUploadText(json);
        co_await Completion(*request);
        if (now_rebind_request_id != rebindRequestCounter_) co_return;

        if (Succeeded(*request)) {
            const JsonData root = ReadResponse(request->downloadHandler().text());
            root["code"].GetInt();  // read for its errors only: any answer ends the routine
            co_return;
        }
        DebugLog::LogError("Error: " + request->error());
        request.reset();
        co_await engine::WaitForSecondsRealtime{1.0f};
        rebind_request_id = now_rebind_request_id;
    }
}

engine::Routine HomeScreen::UploadEventRoutine(std::shared_ptr<lua::ObjectDictionary> data, std::string eventToken) {
    for (;;) {
        if (!token || uid == 0) {
            co_await engine::WaitForSecondsRealtime{1.0f};
            continue;
        }
        JsonData event = JsonData::Object();
        event.Add("time", static_cast<std::int32_t>(MillisecondsSinceEpoch() / 1000));
        event.Add("type", "NORMAL_EVENT");
        event.Add("data", components::ToJsonData(*data));
        lua::ObjectDictionary body;
        body.Add("events", lua::ObjectValue::Of(std::make_shared<JsonData>(JsonData::Array({std::move(event)}))));
        const std::string json = BodyJson(body);
        DebugLog::Log(Masked(json));
        auto request = BackendRequest(serviceUrl_, "POST", "1004", 0);
        request->SetRequestHeader("uid", std::to_string(uid));
        request->SetRequestHeader("token", *token);
        request->SetUploadText(json);
        co_await Completion(*request);

        if (!Succeeded(*request)) {
            DebugLog::LogError("Error: " + request->error());
            request.reset();
            co_await engine::WaitForSecondsRealtime{1.0f};
            continue;
        }
        const JsonData root = ReadResponse(request->downloadHandler().text());
        request.reset();
        if (root["code"].GetInt() != 0) logCustomEvent(JsonMapper::ToJson(components::ToJsonData(*data)), eventToken);
        co_return;
    }
}

}  // namespace MySdk
