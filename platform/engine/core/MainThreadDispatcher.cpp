#include "platform/engine/core/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {
std::mutex queueMutex;
std::deque<MainThreadDispatcher::Action> queue;
}  // namespace

void MainThreadDispatcher::Enqueue(Action action) {
    if (!action) throw std::invalid_argument("MainThreadDispatcher::Enqueue: empty action");
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::Drain() {
    std::size_t ran = 0;
    for (;;) {
        Action next;
        {
            std::lock_guard lock(queueMutex);
            if (queue.empty()) return ran;
            next = std::move(queue.front());
            queue.pop_front();
        }
        // Run outside the lock so an action may enqueue.
        next();
        ++ran;
    }
}

std::size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(queueMutex);
    return queue.size();
}

void MainThreadDispatcher::Clear() {
    std::deque<Action> dropped;
    {
        std::lock_guard lock(queueMutex);
        dropped.swap(queue);
    }
    // Destroy captured state outside the lock; a destructor may enqueue.
}

}  // namespace engine
