// The clock's UTC file time: the system clock by default, a given source when one is set.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "platform/engine/core/Clock.h"

namespace {

TEST(UtcFileTime, CountsTicksSince1601) {
    engine::Clock clock;
    const auto unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
    const std::int64_t expected = (unixSeconds + 11644473600LL) * 10000000LL;
    EXPECT_NEAR(static_cast<double>(clock.utcFileTime()), static_cast<double>(expected), 5.0 * 10000000);

    std::int64_t next = 41;
    clock.SetUtcFileTimeSource([&] { return ++next; });
    EXPECT_EQ(clock.utcFileTime(), 42);
    EXPECT_EQ(clock.utcFileTime(), 43);
    clock.SetUtcFileTimeSource(nullptr);
    EXPECT_GT(clock.utcFileTime(), expected - 50000000);
}

}  // namespace
