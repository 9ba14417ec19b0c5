#include "platform/engine/core/AsyncOperation.h"

#include <algorithm>

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> listener) {
    if (!listener) return;
    if (done_) {
        listener(*this);
    } else {
        listeners_.push_back(std::move(listener));
    }
}

void AsyncOperation::SetProgress(float progress) { progress_ = std::clamp(progress, 0.0f, 1.0f); }

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    // A listener may add more; those run at once because done_ is already set.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& listener : listeners) listener(*this);
}

}  // namespace engine
