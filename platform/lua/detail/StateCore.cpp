/*
 * Keeps the registry references of one Lua state in order. Other threads queue references under
 * the mutex, and the owner thread frees them in ReleasePending. After MarkClosed, queueing and
 * freeing both do nothing.
 */
#include "platform/lua/detail/StateCore.h"

#include "platform/lua/detail/ClassInfo.h"

#include <atomic>

namespace lua::detail {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

StateCore::StateCore() : serial(nextSerial.fetch_add(1)), owner(std::this_thread::get_id()) {
    for (int& ref : valueMeta) ref = LUA_NOREF;
}

StateCore::~StateCore() = default;

void StateCore::Unref(int ref) {
    // LUA_NOREF and LUA_REFNIL are negative, so unset references pass through harmlessly.
    if (ref < 0 || !L) return;
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    handles.erase(ref);
}

void StateCore::DeferUnref(int ref) {
    if (ref < 0) return;
    std::lock_guard lock(mutex_);
    if (!closed_) pending_.push_back(ref);
}

void StateCore::ReleasePending() {
    std::vector<int> refs;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out keeps the lock short: the Lua calls below run without it.
        refs.swap(pending_);
    }
    for (int ref : refs) Unref(ref);
}

std::size_t StateCore::PendingCount() {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void StateCore::MarkClosed() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_.clear();
    L = nullptr;
    handleEpoch.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace lua::detail
