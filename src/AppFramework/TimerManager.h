#pragma once
// Runs repeating native callbacks off the frame loop. Each frame it steps its entries from the
// oldest to the newest with the unscaled frame time; an entry fires at most once per frame.
//
// The frame step walks the entries that existed when it began, then once the entries added
// during that walk, so a callback that schedules or finishes entries never makes another entry
// skip the frame or step twice. Entries added while that second walk runs wait for the next
// frame. Finished entries leave the list at the end of the step that found them finished.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "src/components/records/TimerItem.h"

namespace AppFramework {

class TimerManager : public engine::Behaviour {
public:
    // The manager recorded at creation; absent before it and after its destruction.
    static inline engine::Ref<TimerManager> Instanse;

    // Adds an entry at the front of the list and returns it; the caller may stop it through
    // TimerItem::remove. Any thread may add.
    std::shared_ptr<components::TimerItem> addSchedule(float second, int looptime, components::TimerCallback func);

    // Entries still in the list, finished ones not yet dropped included.
    std::size_t ScheduledCount() const;

    // One frame step with `unscaledDeltaTime`, as Update runs it. A callback's exception leaves
    // the step at once; the firing entry is already updated, so it does not fire twice.
    void Step(float unscaledDeltaTime);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Entry = std::shared_ptr<components::TimerItem>;

    void StepEntries(const std::vector<Entry>& entries, float dt, std::vector<const components::TimerItem*>& finished);

    mutable std::mutex lock_;
    std::vector<Entry> items_;  // oldest first: the back is the front of the schedule
};

}  // namespace AppFramework
