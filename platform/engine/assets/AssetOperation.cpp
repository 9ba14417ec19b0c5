/*
 * Holds started operations in one shared list and gives them a step per poll. The list shares
 * ownership, so an operation outlives its caller's pointer until it is done.
 */
#include "platform/engine/assets/AssetOperation.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::shared_ptr<AssetOperation>>& Active() {
    static std::vector<std::shared_ptr<AssetOperation>> active;
    return active;
}

void DropFinished() {
    std::erase_if(Active(), [](const auto& operation) { return operation->isDone(); });
}

}  // namespace

void AssetOperation::Start(std::shared_ptr<AssetOperation> operation) {
    if (operation && !operation->isDone()) Active().push_back(std::move(operation));
}

void AssetOperation::PollAll() {
    // A step may start new operations; those wait for the next call.
    const auto batch = Active();
    for (const auto& operation : batch) {
        if (operation->isDone()) continue;
        try {
            operation->Poll();
        } catch (...) {
            // Complete marks the failed operation done, so DropFinished removes it and it cannot
            // throw again next time. Operations behind it in the batch wait for the next call.
            operation->Complete();
            DropFinished();
            throw;
        }
    }
    DropFinished();
}

std::size_t AssetOperation::ActiveCount() { return Active().size(); }

}  // namespace engine
