/*
 * Checks that a Ref does not keep its object alive and reads absent afterwards.
 */
#include "platform/engine/core/Object.h"

#include <gtest/gtest.h>

TEST(Ref, ReadsAbsentOnceObjectIsGone) {
    engine::Ref<engine::Object> ref;
    {
        engine::Object object("a");
        ref = &object;
        EXPECT_EQ(ref.Get(), &object);
    }
    EXPECT_FALSE(ref);
}
