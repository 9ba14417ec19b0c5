#pragma once
// Runs the actions other threads queued for the main thread (MainThreadDispatcher), once per
// frame in its Update. An action that throws is reported on the console; the actions behind
// it run on the next frame's drain.
#include "platform/engine/core/Behaviour.h"

namespace engine {

class MainThreadDispatcherDrainer : public Behaviour {
public:
    static void Register();

    void Update() override { Drain(); }
    // One drain; returns how many actions ran.
    std::size_t Drain();
};

}  // namespace engine
