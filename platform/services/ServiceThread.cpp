/*
 * Runs posted work one item at a time. Post fills a queue under mutex_ and wakes Run, which takes
 * an item out, runs it unlocked and signals Flush once the queue is empty. Stop closes that queue
 * through stopping_ and turns closures waiting for the main thread into no-ops through the shared
 * alive_.
 */
#include "platform/services/ServiceThread.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/core/Console.h"
#include "platform/engine/core/MainThreadDispatcher.h"

namespace services {

// thread_ is the last member declared, so the mutex, queue and flags exist before Run touches
// them.
ServiceThread::ServiceThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

ServiceThread::~ServiceThread() { Stop(); }

void ServiceThread::Post(std::function<void()> work) {
    if (!work) throw std::invalid_argument(name_ + ": nothing to run");
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ServiceThread::PostToMain(std::function<void()> work) {
    if (!work) throw std::invalid_argument(name_ + ": nothing to run");
    if (!alive_->load()) return;
    // The closure shares alive_ instead of capturing this, so the check still works after the
    // service is destroyed.
    engine::MainThreadDispatcher::Enqueue([alive = alive_, work = std::move(work)] {
        if (alive->load()) work();
    });
}

void ServiceThread::Flush() {
    std::unique_lock lock(mutex_);
    // busy_ covers the item already off the queue but still running; an empty queue alone would
    // end the wait too early.
    idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

void ServiceThread::Stop() {
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    // Posted work may call Stop, and a thread cannot join itself; the thread then stays joinable,
    // so a later Stop from another thread gets past the early return and joins it.
    if (thread_.joinable() && !OnThisThread()) thread_.join();
}

void ServiceThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Work runs without the lock, so it can Post more itself.
        lock.unlock();
        RunGuarded(work);
        work = nullptr;  // what it holds goes on this thread, before the service looks idle
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void ServiceThread::RunGuarded(const std::function<void()>& work) const {
    try {
        work();
    } catch (const std::exception& error) {
        engine::Console::LogError(name_ + ": " + error.what());
    }
}

}  // namespace services
