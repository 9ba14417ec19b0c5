#pragma once
// The thread of an SDK stand-in: runs posted work in order, and hands work to the main thread
// through the engine's dispatch queue. Once stopped (or destroyed) nothing it was given runs
// any more, on either thread: work still queued there finds the service gone and does nothing.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace services {

class ServiceThread {
public:
    explicit ServiceThread(std::string name);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Runs work on this thread, after what was posted before. An exception out of it is written
    // to the engine console as the service's error; the thread goes on.
    void Post(std::function<void()> work);
    // Runs work on the main thread at the next drain of the dispatch queue.
    void PostToMain(std::function<void()> work);
    // Waits until everything posted so far has run on this thread (tests).
    void Flush();
    // Stops and joins; idempotent.
    void Stop();

    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();
    void RunGuarded(const std::function<void()>& work) const;

    std::string name_;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services
