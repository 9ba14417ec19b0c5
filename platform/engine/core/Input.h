#pragma once
// Device input the headless engine can report. The acceleration is the device profile's
// (accelerationX/Y/Z, in g; a phone lying face up reads (0, 0, -1)) until a test or a tool sets
// one; Reset goes back to the profile. Readable from any thread.
#include "platform/engine/core/Math.h"

namespace engine {

class Input {
public:
    static Vector3 acceleration();
    static void SetAcceleration(Vector3 acceleration);
    static void Reset();

private:
    Input() = delete;
};

}  // namespace engine
