/*
 * Answers the native screen size from the current device profile. A positive web-view key wins;
 * with webViewScreenWidth at 0 and screenWidth at 1440 the width is 1440, and with neither set
 * 1080.
 */
#include "platform/services/WebView.h"

#include "platform/engine/core/DeviceProfile.h"

namespace services {

namespace {
int Native(const char* key, const char* screenKey, int fallback) {
    const auto profile = engine::DeviceProfile::Current();
    const int set = profile->Get(key, 0);
    return set > 0 ? set : profile->Get(screenKey, fallback);
}
}  // namespace

int WebView::NativeScreenWidth() { return Native("webViewScreenWidth", "screenWidth", 1080); }
int WebView::NativeScreenHeight() { return Native("webViewScreenHeight", "screenHeight", 1920); }

}  // namespace services
