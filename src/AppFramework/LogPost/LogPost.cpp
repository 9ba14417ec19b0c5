#include "src/AppFramework/LogPost/LogPost.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Device.h"
#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/DebugLog.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/PackageInfo.h"

namespace AppFramework {

void LogPost::Register() {
    engine::ComponentRegistry::Register<LogPost>("LogPost").Field("request_url", &LogPost::request_url);
}

void LogPost::Post(std::string type, std::shared_ptr<lua::ObjectDictionary> data) {
    StartCoroutine(PostRoutine(std::move(type), std::move(data)), "LogPost.PostRoutine");
}

engine::Routine LogPost::PostRoutine(std::string type, std::shared_ptr<lua::ObjectDictionary> data) {
    for (;;) {
        // Rebuilt for every attempt: the caller's dictionary may have changed meanwhile.
        lua::ObjectDictionary body;
        if (!data) {
            data = std::make_shared<lua::ObjectDictionary>();
            data->Add("type", type);
        } else if (!data->Contains("type")) {
            data->Add("type", type);
        }
        body.Add("data", lua::ObjectValue::Of(data));
        body.Add("idfv", engine::Device::uniqueIdentifier());
        MySdk::DeviceInfo::insertParametersWhite(body);
        MySdk::PackageInfo::insertParametersWhite(body);
        const std::string json = components::JsonMapper::ToJson(components::ToJsonData(body));
        DebugLog::Log(json);

        // Owned here, so it is disposed however the routine ends: done, failed or stopped.
        auto request = std::make_unique<engine::WebRequest>(request_url, "POST");
        request->SetTimeout(kTimeoutSeconds);
        request->SetRequestHeader("Content-Type", "application/json");
        request->SetRequestHeader("X-Forwarded", "1000");
        request->SetUploadText(json);
        request->SendWebRequest();
        engine::WebRequest* pending = request.get();
        co_await engine::WaitUntil{[pending] { return pending->isDone(); }};

        if (request->result() == engine::WebRequest::Result::Success) {
            DebugLog::Log("Response: " + request->downloadHandler().text());
            co_return;
        }
        DebugLog::LogError("Error: " + request->error());
        request.reset();
        co_await engine::WaitForSecondsRealtime{kRetrySeconds};
    }
}

}  // namespace AppFramework
