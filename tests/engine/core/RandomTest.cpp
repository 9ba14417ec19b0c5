/*
 * Checks the shared random generator: seeding repeats a sequence, and the Range overloads treat
 * their bounds differently. The tests seed first, so their draws do not depend on which test ran
 * before.
 */
#include "platform/engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> values;
        // Mixes the float and the integer overload, so the seed must govern both.
        for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0.0f, 100.0f) + Random::Range(0, 1000));
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesMax) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        ASSERT_EQ(Random::Range(0, 1), 0);
        // The width of this range does not fit in an int, so the subtraction max - min would
        // overflow.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        int negative = Random::Range(-5, -2);
        ASSERT_TRUE(negative >= -5 && negative < -2) << negative;
    }
    // All of 0, 1 and 2 must turn up, not just stay in bounds.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndAcceptsReversedBounds) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        // Neither bound is exact in binary, so rounding must not push a result past an end.
        float r = Random::Range(0.1f, 0.3f);
        ASSERT_TRUE(r >= 0.1f && r <= 0.3f) << r;
        float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_TRUE(reversed >= -2.0f && reversed <= 2.0f) << reversed;
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
