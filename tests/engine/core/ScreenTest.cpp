/*
 * Checks that a resolution or sleep timeout set on Screen holds until Reset brings back the
 * defaults. The settings are static and would carry over into other tests, so each test begins and
 * ends with Reset.
 */
#include "platform/engine/core/Screen.h"

#include <gtest/gtest.h>

#include "platform/engine/core/DeviceProfile.h"

using engine::Screen;

namespace {

TEST(ScreenTest, ResolutionOverridesTheProfileUntilReset) {
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetResolution(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_THROW(Screen::SetResolution(0, 600), std::invalid_argument);
    // The refused call left the earlier 800 in place.
    EXPECT_EQ(Screen::width(), 800);
    Screen::Reset();
    EXPECT_EQ(Screen::height(), 1920);
}

TEST(ScreenTest, SleepTimeoutDefaultsToTheSystemSetting) {
    Screen::Reset();
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    Screen::Reset();
}

}  // namespace
