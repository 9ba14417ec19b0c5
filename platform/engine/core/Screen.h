#pragma once
// The device screen. Its size and density come from the device profile until something sets a
// resolution; nothing is drawn.
namespace engine {

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width();
    static int height();
    static float dpi();
    // Overrides the profile's size until Reset. Non-positive sizes throw std::invalid_argument.
    static void SetResolution(int width, int height);

    // Seconds of inactivity before the screen dims; NeverSleep or SystemSetting (the default).
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void Reset();
};

}  // namespace engine
