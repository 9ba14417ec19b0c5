/*
 * Keeps one shared list of running operations and steps them on each PollAll. Start puts an
 * unfinished operation on the list, PollAll polls a copy of that list, and an operation is erased
 * once Complete has marked it done.
 */
#include "platform/engine/AssetOperation.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::shared_ptr<AssetOperation>>& Active() {
    static std::vector<std::shared_ptr<AssetOperation>> active;
    return active;
}

}  // namespace

void AssetOperation::Start(std::shared_ptr<AssetOperation> operation) {
    if (operation && !operation->done_) Active().push_back(std::move(operation));
}

void AssetOperation::PollAll() {
    // A step may start new operations; those wait for the next call.
    const auto batch = Active();
    // Erases from the live list by the done flag, so operations started during the pass stay
    // queued.
    auto finish = [] {
        auto& active = Active();
        active.erase(std::remove_if(active.begin(), active.end(), [](const auto& op) { return op->done_; }),
                     active.end());
    };
    for (const auto& operation : batch) {
        // An earlier step in this batch may have completed this one.
        if (operation->done_) continue;
        try {
            operation->Poll();
        } catch (...) {
            // Marked done before the rethrow, so a failing operation is dropped instead of being
            // polled again on the next call.
            operation->Complete();
            finish();
            throw;
        }
    }
    finish();
}

std::size_t AssetOperation::ActiveCount() { return Active().size(); }

void AssetOperation::SetProgress(float progress) { progress_ = std::clamp(progress, 0.0f, 1.0f); }

void AssetOperation::Complete() {
    done_ = true;
    progress_ = 1;
}

}  // namespace engine
