#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"

using engine::Console;
using engine::ConsoleRecorder;
using engine::LogLevel;

namespace {

TEST(Console, RecorderSeesLevelsInOrderAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    auto previous = Console::SetSink([&](LogLevel level, std::string_view text) {
        outer.push_back(std::string(engine::LogLevelName(level)) + " " + std::string(text));
    });
    {
        ConsoleRecorder recorder;
        Console::Log("one");
        Console::LogWarning("two");
        Console::LogError("three");
        ASSERT_EQ(recorder.Lines().size(), 3u);
        EXPECT_EQ(recorder.Lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(recorder.Texts(LogLevel::Error), (std::vector<std::string>{"three"}));
        EXPECT_TRUE(recorder.Contains(LogLevel::Info, "on"));
        EXPECT_FALSE(recorder.Contains(LogLevel::Error, "one"));
    }
    Console::Log("after");
    Console::SetSink(std::move(previous));
    EXPECT_EQ(outer, (std::vector<std::string>{"Info after"}));
}

TEST(Console, LinesFromManyThreadsArriveWhole) {
    ConsoleRecorder recorder;
    constexpr int kThreads = 8, kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Console::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (auto& thread : threads) thread.join();
    const auto lines = recorder.Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.text.c_str(), "thread %d line %d", &t, &i), 2) << line.text;
        EXPECT_EQ(i, next[t]++) << "each thread's lines keep their order";
    }
}

TEST(Console, DefaultSinkPrefixesTheLevel) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Console::Log("hello");
    Console::LogError("bad");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Info] hello\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Error] bad\n");
}

}  // namespace
