#pragma once
// Base of every operation a routine can wait for (web requests, scene and pack loads...).
// Subclasses report progress and completion; routines waiting on it resume in the frame
// after it reports done.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool isDone() const { return done_; }
    // In [0, 1]; 1 once done.
    virtual float progress() const { return done_ ? 1.0f : progress_; }

    // Runs once when the operation completes, or at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> listener);

protected:
    void SetProgress(float progress);
    // Marks the operation done and runs the completion listeners, in order. Idempotent.
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> listeners_;
};

}  // namespace engine
