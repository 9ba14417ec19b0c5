#pragma once
// Base of the asset system's asynchronous operations (pack loads, asset loads, unloading
// unused assets). Each one completes during a later PollAll than the one that started it:
// the frame loop calls PollAll once per frame, so a result always arrives on a later frame.
// Its isDone/progress/SetProgress/Complete mirror the engine's general operation base, which
// this class is meant to derive from. Main thread only.
#include <cstddef>
#include <memory>

namespace engine {

class AssetOperation {
public:
    AssetOperation() = default;
    virtual ~AssetOperation() = default;
    AssetOperation(const AssetOperation&) = delete;
    AssetOperation& operator=(const AssetOperation&) = delete;

    virtual bool isDone() const { return done_; }
    // In [0, 1]; 1 once done.
    virtual float progress() const { return done_ ? 1.0f : progress_; }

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

    void SetProgress(float progress);
    // Idempotent.
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0;
};

}  // namespace engine
