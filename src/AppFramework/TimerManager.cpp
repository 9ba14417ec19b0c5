/*
 * Advances the scheduled timers once per frame and calls those that are due. Step works on a copy
 * of the list and holds lock_ only while touching items_, so a callback can call addSchedule
 * without deadlock. Finished timers are collected on the way and dropped together at the end.
 */
#include "src/AppFramework/TimerManager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/engine/core/World.h"

namespace AppFramework {

using components::TimerItem;

std::shared_ptr<TimerItem> TimerManager::addSchedule(float second, int looptime, components::TimerCallback func) {
    auto item = std::make_shared<TimerItem>(second, looptime, std::move(func));
    std::lock_guard guard(lock_);
    items_.push_back(item);
    return item;
}

std::size_t TimerManager::ScheduledCount() const {
    std::lock_guard guard(lock_);
    return items_.size();
}

void TimerManager::Step(float dt) {
    std::vector<Entry> entries;
    {
        std::lock_guard guard(lock_);
        if (items_.empty()) return;
        entries = items_;
    }
    const std::size_t existing = entries.size();
    std::vector<const TimerItem*> finished;

    // Drops what this step found finished, also when a callback throws.
    struct DropFinished {
        TimerManager& self;
        std::vector<const TimerItem*>& finished;
        ~DropFinished() {
            if (finished.empty()) return;
            // The raw pointers are still valid here, since items_ shares ownership of the timers
            // until the erase below.
            std::unordered_set<const TimerItem*> gone(finished.begin(), finished.end());
            std::lock_guard guard(self.lock_);
            std::erase_if(self.items_, [&](const Entry& item) { return gone.contains(item.get()); });
        }
    } drop{*this, finished};

    StepEntries(entries, dt, finished);

    {
        // Nothing leaves the list during the step, so the entries past the ones stepped are
        // exactly those added meanwhile.
        std::lock_guard guard(lock_);
        // Timers added by callbacks of the first pass get this step's dt too; those added during
        // the second pass wait for the next step.
        entries.assign(items_.begin() + static_cast<std::ptrdiff_t>(existing), items_.end());
    }
    StepEntries(entries, dt, finished);
}

void TimerManager::StepEntries(const std::vector<Entry>& entries, float dt, std::vector<const TimerItem*>& finished) {
    for (const Entry& item : entries) {
        // A timer whose count reaches 0 below stays listed until a later step finds it here. A
        // negative count is never lowered, so it repeats without end.
        if (item->looptime == 0) {
            finished.push_back(item.get());
            continue;
        }
        item->Countdown_time += dt;
        if (item->second <= item->Countdown_time) {
            const float total = item->Countdown_time;
            const float previous = item->Last_Countdown_time;
            // The overshoot carries over. With second 1, previous 0 and total 1.2, the callback
            // gets 1.2 and 0.2 remains; reaching 1.1 next, it gets 0.9, the time since the last
            // call. A long dt still fires once per step.
            item->Countdown_time = item->Last_Countdown_time = total - item->second;
            if (item->looptime > 0) --item->looptime;
            item->func(total - previous);
        }
    }
}

void TimerManager::Awake() { Instanse = this; }

void TimerManager::Update() { Step(GetWorld().GetClock().unscaledDeltaTime()); }

void TimerManager::OnDestroy() {
    // A later manager may have taken over; only this one's record is cleared.
    if (Instanse.Get() == this) Instanse = nullptr;
}

}  // namespace AppFramework
