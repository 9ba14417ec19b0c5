/*
 * Checks a static queue that carries actions from any thread to the one calling Drain. Enqueue
 * appends, Drain runs actions in arrival order until none are left and returns how many ran, and
 * Pending tells how many wait. The queue is shared by the whole process, so the fixture clears it
 * before and after a test.
 */
#include "platform/engine/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::MainThreadDispatcher;

namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadDispatcher::Clear(); }
    void TearDown() override { MainThreadDispatcher::Clear(); }
};

TEST_F(MainThreadDispatcherTest, RunsInArrivalOrderIncludingPushesDuringTheDrain) {
    std::vector<std::string> log;
    // The first action queues c behind the waiting b, and c queues d. One Drain picks up these
    // late arrivals as well, which gives four actions and the order a, b, c, d.
    MainThreadDispatcher::Enqueue([&] {
        log.push_back("a");
        MainThreadDispatcher::Enqueue([&] {
            log.push_back("c");
            MainThreadDispatcher::Enqueue([&] { log.push_back("d"); });
        });
    });
    MainThreadDispatcher::Enqueue([&] { log.push_back("b"); });
    EXPECT_EQ(MainThreadDispatcher::Drain(), 4u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
    EXPECT_EQ(MainThreadDispatcher::Drain(), 0u);
}

TEST_F(MainThreadDispatcherTest, OtherThreadsActionsRunInPerThreadOrder) {
    constexpr int threads = 4, perThread = 2000;
    const auto mainId = std::this_thread::get_id();
    std::map<int, std::vector<int>> seen;  // touched by the main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> pushers;
    for (int t = 0; t < threads; ++t) {
        // Copies t because the loop changes it while the threads run; the counters and the map
        // stay shared by reference.
        pushers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
            }
            // Counted after the thread's last push, so the drain loop cannot stop before every
            // push has been made.
            ++finished;
        });
    }
    // Drain while the pushers are still going, as the frame loop would.
    while (finished < threads) MainThreadDispatcher::Drain();
    for (auto& pusher : pushers) pusher.join();
    // Actions pushed after the last pass of the loop had emptied the queue may still be waiting.
    MainThreadDispatcher::Drain();
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(perThread));
        // Order is promised within one pushing thread only, so threads are checked separately and
        // not against each other.
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadDispatcherTest, AThrowingActionLeavesTheRestForTheNextDrain) {
    std::vector<int> ran;
    MainThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    MainThreadDispatcher::Enqueue([&] { throw std::runtime_error("handler failed"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(4); });
    try {
        MainThreadDispatcher::Drain();
        ADD_FAILURE() << "the exception was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "handler failed");
    }
    EXPECT_EQ(ran, std::vector<int>{1});
    // The failing action has already left the queue and is not retried; 3 and 4 stay. With 5 added
    // behind them, the next Drain runs three.
    EXPECT_EQ(MainThreadDispatcher::Pending(), 2u);
    MainThreadDispatcher::Enqueue([&] { ran.push_back(5); });
    EXPECT_EQ(MainThreadDispatcher::Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(MainThreadDispatcherTest, RejectsEmptyActions) {
    EXPECT_THROW(MainThreadDispatcher::Enqueue({}), std::invalid_argument);
    // Refused at the push, where the caller can be found, and the queue stays unchanged.
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

}  // namespace
