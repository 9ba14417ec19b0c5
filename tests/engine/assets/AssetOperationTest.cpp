/*
 * Tests how AssetOperation drives its subclasses, using an operation whose work is a function
 * given by the test. Begin puts it on a static active list, PollAll runs one step of what is on
 * that list, and Complete ends it.
 */
#include "platform/engine/assets/AssetOperation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using engine::AssetOperation;

namespace {

// Runs a step function on each poll; the step says when it is finished.
class Steps : public AssetOperation {
public:
    // Start takes the shared_ptr, so it cannot be called from the constructor, where no shared_ptr
    // to the object exists yet.
    static std::shared_ptr<Steps> Begin(std::function<bool(Steps&)> step) {
        auto operation = std::make_shared<Steps>(std::move(step));
        Start(operation);
        return operation;
    }
    explicit Steps(std::function<bool(Steps&)> step) : step_(std::move(step)) {}
    int polls = 0;
    using AssetOperation::SetProgress;

protected:
    void Poll() override {
        ++polls;
        if (step_(*this)) Complete();
    }

private:
    std::function<bool(Steps&)> step_;
};

class AssetOperationTest : public ::testing::Test {
protected:
    // The active list outlives a test, so leftovers are polled until they finish; a step that
    // never returns true would hang here.
    void TearDown() override {
        while (AssetOperation::ActiveCount() > 0) AssetOperation::PollAll();
    }
};

}  // namespace

TEST_F(AssetOperationTest, OperationsStartedDuringAPollWaitForTheNext) {
    std::shared_ptr<Steps> inner;
    auto outer = Steps::Begin([&](Steps&) {
        inner = Steps::Begin([](Steps&) { return true; });
        return true;
    });
    AssetOperation::PollAll();
    EXPECT_TRUE(outer->isDone());
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->isDone());
    AssetOperation::PollAll();
    EXPECT_TRUE(inner->isDone());
    EXPECT_EQ(AssetOperation::ActiveCount(), 0u);
}

TEST_F(AssetOperationTest, ProgressRisesToOneWhenDoneAndPollsStopThen) {
    // Progress goes 0.4, 0.8, then 1.2 in the finishing step, yet it reads exactly 1 when done.
    auto operation = Steps::Begin([](Steps& self) {
        self.SetProgress(self.polls * 0.4f);
        return self.polls == 3;
    });
    AssetOperation::PollAll();
    EXPECT_FLOAT_EQ(operation->progress(), 0.4f);
    AssetOperation::PollAll();
    EXPECT_FLOAT_EQ(operation->progress(), 0.8f);
    AssetOperation::PollAll();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    AssetOperation::PollAll();
    EXPECT_EQ(operation->polls, 3);
}

TEST_F(AssetOperationTest, AThrowingStepEndsItsOperationAndLeavesThePoll) {
    auto failing = Steps::Begin([](Steps&) -> bool { throw std::runtime_error("step failed"); });
    auto later = Steps::Begin([](Steps&) { return true; });
    // The exception leaves PollAll at once, so later gets its turn in the next call.
    EXPECT_THROW(AssetOperation::PollAll(), std::runtime_error);
    EXPECT_TRUE(failing->isDone());
    EXPECT_FALSE(later->isDone());
    AssetOperation::PollAll();
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(failing->polls, 1);
}
