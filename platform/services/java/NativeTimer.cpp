/*
 * Defines a Java class that times a run between startTimer and stopTimer and returns it as JSON
 * text. Each object is a Timer with its own lock, since callables run outside the bridge's lock.
 * The start time is taken from two clocks: the system clock stamps the record, and engine real
 * time measures its length. A scripted variant returns a fixed answer from stopTimer instead.
 */
#include "platform/services/java/NativeTimer.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/core/Time.h"

namespace services {

namespace {

struct Record {
    std::int64_t sessionMs;
    double seconds;
};

// The timer's state: the bridge may be called from any thread.
class Timer : public JavaInstance {
public:
    Timer() : JavaInstance(kNativeTimerClass) {}
    std::mutex mutex;
    std::optional<double> startedAt;  // engine real time
    std::int64_t startedMs = 0;
    std::vector<Record> records;
};

// The cast is unchecked and needs a Timer; the constructor defined below makes nothing else.
Timer& Self(JavaInstance& self) { return static_cast<Timer&>(self); }

// A run stamped 5000 that lasted 1.5 seconds gives [{"session_time":5000,"caculate_time":1.500}];
// no records give [].
std::string RecordsText(std::vector<Record> records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        char seconds[64];
        // Always with a fraction, so the reader holds it as a real.
        std::snprintf(seconds, sizeof seconds, "%.3f", records[i].seconds);
        text += (i ? "," : "") + std::string("{\"session_time\":") + std::to_string(records[i].sessionMs) +
                ",\"caculate_time\":" + seconds + "}";
    }
    return text + "]";
}

// A null pointer means real timing. A pointer to an empty optional makes stopTimer return a Java
// null, and one to a text makes it return that text.
JavaClassDef Define(std::shared_ptr<const std::optional<std::string>> scripted) {
    JavaClassDef def(kNativeTimerClass);
    def.Constructor({JavaType::Object}, [](const JavaArgs&) -> std::shared_ptr<JavaInstance> { return std::make_shared<Timer>(); });
    def.Method("startTimer", JavaType::Void, {JavaType::Int}, [](JavaInstance& self, const JavaArgs&) -> JavaValue {
        Timer& timer = Self(self);
        std::lock_guard lock(timer.mutex);
        // A second start without a stop overwrites the first, which then leaves no record. The int
        // argument is not used.
        timer.startedAt = engine::Time::realtimeSinceStartup();
        timer.startedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        return {};
    });
    def.Method("stopTimer", JavaType::String, {}, [scripted](JavaInstance& self, const JavaArgs&) -> JavaValue {
        if (scripted) {
            if (!*scripted) return {};
            return **scripted;
        }
        Timer& timer = Self(self);
        std::lock_guard lock(timer.mutex);
        // Stopping a timer that is not running adds no record, so the answer is "[]".
        if (timer.startedAt) {
            timer.records.push_back({timer.startedMs, engine::Time::realtimeSinceStartup() - *timer.startedAt});
            timer.startedAt.reset();
        }
        // The exchange empties the list, so a record is handed out once.
        return RecordsText(std::exchange(timer.records, {}));
    });
    return def;
}

}  // namespace

JavaClassDef NativeTimerClass() { return Define(nullptr); }

JavaClassDef NativeTimerClass(std::optional<std::string> stopText) {
    return Define(std::make_shared<const std::optional<std::string>>(std::move(stopText)));
}

}  // namespace services
