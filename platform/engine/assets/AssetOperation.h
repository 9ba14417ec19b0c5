#pragma once
// Base of the asset system's asynchronous operations (pack loads, asset loads, unloading
// unused assets). Each one completes during a later PollAll than the one that started it:
// the frame loop calls PollAll once per frame, so a result always arrives on a later frame.
// Routines wait for them as for any AsyncOperation. Main thread only.
#include <cstddef>
#include <memory>

#include "platform/engine/core/AsyncOperation.h"

namespace engine {

class AssetOperation : public AsyncOperation {
public:
    // Gives every started, unfinished operation one step. Operations started during the
    // call get their first step on the next call. An exception out of a step ends that
    // operation (it reads done) and leaves this call after the step.
    static void PollAll();
    // Operations started and not yet done.
    static std::size_t ActiveCount();

protected:
    // Queues the operation for its steps. Keeps it alive until it is done.
    static void Start(std::shared_ptr<AssetOperation> operation);
    // One step; done once it has called Complete.
    virtual void Poll() = 0;
};

}  // namespace engine
