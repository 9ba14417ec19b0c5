#pragma once
// The stand-in for the platform's web-view component, as far as the game uses it: the size of
// the phone's own screen in pixels, which web pages and native views are laid out in. It comes
// from the device profile's "webViewScreenWidth" and "webViewScreenHeight", 0 (the default)
// meaning the profile's screen size; the engine may render at another size (Screen::width).
namespace services {

class WebView {
public:
    static int NativeScreenWidth();
    static int NativeScreenHeight();

private:
    WebView() = delete;
};

}  // namespace services
