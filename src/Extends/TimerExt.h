#pragma once
// Timed repeats of Lua functions on one scene object. Every frame while enabled, each record adds
// the frame time (real or game time, as it says) and fires when a whole interval has gathered:
// it counts down and calls its function with the time since its previous firing, overshoot
// included. A record fires at most once per frame and catches up on later frames. Finished
// records leave the list, their handles released, at their next visit.
//
// When the component is destroyed it asks the timer manager to release every record's function
// on its next frame step; the release keeps the records alive itself, so it never reaches into
// the freed component.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "src/Extends/CountTimerInfo.h"

namespace Extends {

class TimerExt : public engine::Behaviour {
public:
    using Record = std::shared_ptr<CountTimerInfo>;

    TimerExt();

    // Plain form.
    static TimerExt* GetOrAdd(engine::SceneObject& object);

    // Appends a record with both times at 0. The values go in unchecked.
    Record addSchedule(float second, int looptime, lua::Function func, bool isunscale);

    // Oldest first.
    const std::vector<Record>& Records() const { return *records_; }

    // One frame step with these frame times, as Update runs it. A Lua error leaves the step;
    // the failing record has already been counted down, the ones after it wait for the next frame.
    void Step(float deltaTime, float unscaledDeltaTime);

    void Update() override;
    void OnDestroy() override;

    // Reports name the callback as the script set it.
    std::string HookName(std::string_view hook) const override;

private:
    std::shared_ptr<std::vector<Record>> records_;
};

}  // namespace Extends
