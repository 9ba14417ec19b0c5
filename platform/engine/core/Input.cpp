#include "platform/engine/core/Input.h"

#include <mutex>
#include <optional>

#include "platform/engine/core/DeviceProfile.h"

namespace engine {

namespace {
std::mutex overrideMutex;
std::optional<Vector3> accelerationOverride;
}  // namespace

Vector3 Input::acceleration() {
    {
        std::lock_guard lock(overrideMutex);
        if (accelerationOverride) return *accelerationOverride;
    }
    const auto profile = DeviceProfile::Current();
    return {static_cast<float>(profile->Get("accelerationX", 0.0)), static_cast<float>(profile->Get("accelerationY", 0.0)),
            static_cast<float>(profile->Get("accelerationZ", -1.0))};
}

void Input::SetAcceleration(Vector3 acceleration) {
    std::lock_guard lock(overrideMutex);
    accelerationOverride = acceleration;
}

void Input::Reset() {
    std::lock_guard lock(overrideMutex);
    accelerationOverride.reset();
}

}  // namespace engine
