/*
 * Adds the service bindings to a Lua state: RegisterServices is the entry point, and registers the
 * web view's screen size, then the Java handles, then the ad and attribution records.
 */
#include "platform/lua/Library.h"
#include "platform/lua/services/ServicesBindings.h"
#include "platform/services/WebView.h"

namespace lua {

namespace {
void RegisterWebView(State& state) {
    lua::Library(state, "WebView")
        .StaticProperty("nativeScreenWidth", &services::WebView::NativeScreenWidth)
        .StaticProperty("nativeScreenHeight", &services::WebView::NativeScreenHeight);
}
}  // namespace

void RegisterServices(State& state) {
    RegisterWebView(state);
    RegisterJava(state);
    RegisterAdInfo(state);
    RegisterAttributionRecord(state);
}

}  // namespace lua
