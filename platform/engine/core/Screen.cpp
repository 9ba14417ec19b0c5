/*
 * Answers size queries from process-wide overrides, falling back to the current device profile,
 * which is asked again on each call. Density has no override, and the sleep timeout is just stored
 * and read back.
 */
#include "platform/engine/core/Screen.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/engine/core/DeviceProfile.h"

namespace engine {

namespace {
// 0 means "take the profile's value".
std::atomic<int> widthOverride{0};
std::atomic<int> heightOverride{0};
std::atomic<int> sleepTimeoutValue{Screen::SystemSetting};
}  // namespace

int Screen::width() {
    // Loaded once, so the test and the returned value agree even if another thread calls Reset in
    // between.
    int w = widthOverride.load();
    return w > 0 ? w : DeviceProfile::Current()->Get("screenWidth", 1080);
}

int Screen::height() {
    int h = heightOverride.load();
    return h > 0 ? h : DeviceProfile::Current()->Get("screenHeight", 1920);
}

float Screen::dpi() { return static_cast<float>(DeviceProfile::Current()->Get("screenDpi", 420.0)); }

void Screen::SetResolution(int w, int h) {
    // Zero has to be refused because a stored 0 means no override. Both sizes are checked before
    // either is stored, so 1280x0 changes nothing.
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("screen resolution must be positive, got " + std::to_string(w) + "x" +
                                    std::to_string(h));
    widthOverride.store(w);
    heightOverride.store(h);
}

int Screen::sleepTimeout() { return sleepTimeoutValue.load(); }
void Screen::SetSleepTimeout(int value) { sleepTimeoutValue.store(value); }

void Screen::Reset() {
    widthOverride.store(0);
    heightOverride.store(0);
    sleepTimeoutValue.store(SystemSetting);
}

}  // namespace engine
