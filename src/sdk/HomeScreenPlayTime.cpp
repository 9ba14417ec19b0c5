// Play time in sessions of upload_game_time_delta seconds, and the time spent paused, which the
// application's native timer measures and hands over at the resume.
#include <chrono>
#include <cstdint>

#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/services/java/NativeTimer.h"
#include "src/AppFramework/DebugLog.h"
#include "src/components/records/JsonMapper.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/HomeScreen.h"

namespace MySdk {

using AppFramework::DebugLog;

double HomeScreen::SecondsSinceEpoch() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<double>(ms.count()) / 1000.0;
}

std::string HomeScreen::TwoDigits(int n) {
    std::string text = std::to_string(n);
    return text.size() < 2 ? "0" + text : text;
}

void HomeScreen::StartSessionAt(double startMs) {
    playSessionStartMs_ = startMs;
    playSessionId_ = std::to_string(static_cast<std::int64_t>(startMs)) + TwoDigits(engine::Random::Range(0, 100));
}

void HomeScreen::NewPlaySession() {
    StartSessionAt(SecondsSinceEpoch() * 1000.0);
    stayTime_ = 0;
}

void HomeScreen::PlayTimeStep() {
    const double dt = engine::Time::deltaTime();
    if (dt > 1) return;
    stayTime_ += dt;
    if (stayTime_ >= upload_game_time_delta) {
        app_game_time_logCustomEvent();
        NewPlaySession();
    }
}

void HomeScreen::app_game_time_logCustomEvent() {
    if (!(stayTime_ > 0)) return;
    const auto start = static_cast<std::int64_t>(playSessionStartMs_);
    auto properties = std::make_shared<lua::ObjectDictionary>();
    properties->Add("session_id", lua::ObjectValue(playSessionId_));
    properties->Add("session_time", lua::ObjectValue(start));
    properties->Add("start_time", lua::ObjectValue(start));
    properties->Add("stay_time", lua::ObjectValue(stayTime_));
    logCustomEvent("app_game_time", std::move(properties), eventToken_adjust2bi_common_event);
}

void HomeScreen::StartNativeTimer() {
    services::JavaObject activity = DeviceInfo::GetMainActivity();
    services::JavaObject timer(services::kNativeTimerClass, {activity.AsArgument()});
    if (nativeTimer) earlierNativeTimers.push_back(std::move(*nativeTimer));
    nativeTimer = std::move(timer);
    nativeTimer->Call<void>("startTimer", {std::int32_t{1000}});
    activity.Dispose();
}

std::optional<std::string> HomeScreen::StopNativeTimer() {
    if (!nativeTimer) return std::string("[]");
    return nativeTimer->Call<std::optional<std::string>>("stopTimer");
}

void HomeScreen::OnApplicationPause(bool paused) {
    if (paused) {
        StartNativeTimer();
        app_game_time_logCustomEvent();
        return;
    }
    const std::optional<std::string> text = StopNativeTimer();
    if (text && !text->empty()) {
        try {
            const components::JsonData records = components::JsonMapper::ToObject(*text);
            for (std::size_t i = 0; i < records.Count(); ++i) {
                const components::JsonData& record = records[i];
                StartSessionAt(static_cast<double>(record["session_time"].GetLong()));
                stayTime_ = record["caculate_time"].GetDouble();
                app_game_time_logCustomEvent();
            }
        } catch (const std::exception& e) {
            DebugLog::Log(std::string("An error occurred: ") + e.what());
        }
    }
    DebugLog::Log("stopSendingNotifications: " + text.value_or(""));
    NewPlaySession();
}

}  // namespace MySdk
