/*
 * Runs repeating Lua timers for one scene object. addSchedule appends shared records, Update feeds
 * the clock's frame times to Step, and Step counts, fires and drops them. The list sits behind a
 * shared pointer so that Step and the release queued by OnDestroy can outlive the component.
 */
#include "src/Extends/TimerExt.h"

#include <utility>

#include "platform/engine/core/World.h"
#include "src/AppFramework/TimerManager.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

TimerExt::TimerExt() : records_(std::make_shared<std::vector<Record>>()) {}

TimerExt* TimerExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<TimerExt>(object); }

// The caller and the list share the record, so setting its looptime to 0 from outside ends it at
// the next visit. A negative looptime is never counted down and repeats without end.
TimerExt::Record TimerExt::addSchedule(float second, int looptime, lua::Function func, bool isunscale) {
    auto record = std::make_shared<CountTimerInfo>(second, looptime, std::move(func), isunscale);
    records_->push_back(record);
    return record;
}

void TimerExt::Step(float deltaTime, float unscaledDeltaTime) {
    // Held here: a callback may destroy this component at once.
    const std::shared_ptr<std::vector<Record>> records = records_;
    // Fixed before the loop, so records appended by a callback wait for the next step.
    std::size_t count = records->size();
    for (std::size_t index = 0; index < count; ++index) {
        const Record record = (*records)[index];  // callbacks may append and so move the list
        if (record->looptime == 0) {
            record->func.Dispose();
            records->erase(records->begin() + static_cast<std::ptrdiff_t>(index));
            // Cancels the loop's increment, since the next record has moved into this place. At
            // index 0 the unsigned value wraps and the increment brings it back to 0.
            --index;
            --count;
            continue;
        }
        const float total = record->Countdown_time + (record->isunscale ? unscaledDeltaTime : deltaTime);
        record->Countdown_time = total;
        if (record->second > total) continue;
        const float previous = record->Last_Countdown_time;
        // With second = 1 and a total of 1.2 on the first firing, the callback gets 1.2 and 0.2 is
        // kept. If the next firing comes at a total of 1.1, it gets 1.1 - 0.2 = 0.9.
        record->Countdown_time = record->Last_Countdown_time = total - record->second;
        // Counted before the call, so a callback that reads looptime sees the firings left after
        // this one.
        if (record->looptime > 0) --record->looptime;
        Forwarder::Call(record->func, total - previous);
        // Once a callback has destroyed the component, the remaining records do not fire.
        if (IsBeingDestroyed()) return;
    }
}

void TimerExt::Update() {
    const engine::Clock& clock = GetWorld().GetClock();
    Step(clock.deltaTime(), clock.unscaledDeltaTime());
}

void TimerExt::OnDestroy() {
    AppFramework::TimerManager* manager = AppFramework::TimerManager::Instanse.Get();
    if (!manager) return;  // the handles are left to the binding layer
    manager->addSchedule(0, 1, [records = records_](float) {
        for (const Record& record : *records) record->func.Dispose();
    });
}

std::string TimerExt::HookName(std::string_view) const {
    return "timer callback";
}

}  // namespace Extends
