/*
 * Checks which source Input::acceleration reads: the current DeviceProfile until a value is set,
 * then that value until Input::Reset. Both are static state, so the fixture restores them.
 */
#include "platform/engine/core/Input.h"

#include <gtest/gtest.h>

#include "platform/engine/core/DeviceProfile.h"

using engine::DeviceProfile;
using engine::Input;
using engine::Vector3;

namespace {

class InputTest : public testing::Test {
protected:
    // Runs after a failed test too, so no override leaks into the next one.
    ~InputTest() override {
        Input::Reset();
        DeviceProfile::ResetCurrent();
    }
};

TEST_F(InputTest, AccelerationComesFromTheProfileUntilSet) {
    Input::Reset();
    DeviceProfile::ResetCurrent();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));

    DeviceProfile::SetCurrent(DeviceProfile::Parse(R"({"accelerationX": 0.5, "accelerationY": -1, "accelerationZ": 0})"));
    EXPECT_EQ(Input::acceleration(), (Vector3{0.5f, -1, 0}));

    Input::SetAcceleration({0.25f, 0.75f, -0.5f});
    EXPECT_EQ(Input::acceleration(), (Vector3{0.25f, 0.75f, -0.5f}));
    DeviceProfile::ResetCurrent();  // a test's value outlives a profile change
    EXPECT_EQ(Input::acceleration(), (Vector3{0.25f, 0.75f, -0.5f}));

    // Drops the set value; the default profile is current again, so its resting vector returns.
    Input::Reset();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));
}

TEST_F(InputTest, ProfileRefusesANonNumberAcceleration) {
    // The error comes from Parse itself, before any profile becomes current.
    EXPECT_THROW(DeviceProfile::Parse(R"({"accelerationY": "down"})"), std::runtime_error);
}

}  // namespace
