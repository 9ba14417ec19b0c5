#pragma once
// A running Lua host on a phone described by a device profile, with the Java bridge, the local
// time zone capture and the package statics back at their start when the test ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/services/java/JavaBridge.h"
#include "platform/engine/core/MainThreadDispatcher.h"
#include "platform/engine/core/MainThreadDispatcherDrainer.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/LuaManager.h"
#include "src/sdk/CallBacks.h"
#include "src/sdk/DeviceInfo.h"
#include "src/sdk/HomeScreen.h"
#include "src/sdk/PackageInfo.h"
#include "tests/support/TestHost.h"

namespace sdktest {

class SdkFixture : public testing::Test {
protected:
    SdkFixture() {
        Restore();
        host.StartLua();
    }
    ~SdkFixture() override {
        Restore();
        engine::Screen::Reset();
    }

    // The defaults overlaid with the JSON object's keys.
    static void UseProfile(const std::string& json) {
        engine::DeviceProfile::SetCurrent(engine::DeviceProfile::Parse(json));
    }
    static void SetDevelopmentBuild(bool on) {
        engine::Application::Settings settings = engine::Application::CurrentSettings();
        settings.developmentBuild = on;
        engine::Application::Configure(settings);
    }

    void Run(const std::string& chunk) { host.RunLua(chunk); }
    // The drainer a scene carries, so each Step drains the main-thread queue once.
    void AddDrainer() { host.World().CreateObject("Dispatcher")->AddComponent<engine::MainThreadDispatcherDrainer>(); }
    // Sets the Lua global name to a native value.
    template <class T>
    void SetGlobal(const char* name, const T& value) {
        lua_State* L = AppFramework::LuaManager::Instanse.Get()->GetState()->LuaState();
        lua::Push(L, value);
        lua_setglobal(L, name);
    }
    template <class T>
    T Eval(const std::string& expression) {
        return host.Eval<T>(expression);
    }
    // The message of the Lua error the chunk raises; empty when it raises none.
    std::string ErrorOf(const std::string& chunk) {
        return host.Eval<std::string>("select(2, pcall(function() " + chunk + " end)) or ''");
    }

    testsupport::TestHost host;

private:
    static void Restore() {
        engine::DeviceProfile::ResetCurrent();
        services::JavaBridge::Reset();
        MySdk::DeviceInfo::ResetLocalTimeZone();
        MySdk::PackageInfo::ResetStatics();
        engine::MainThreadDispatcher::Clear();
        MySdk::HomeScreen::ResetStatics();
        MySdk::ThemeCallBack::Reset();
        MySdk::InviteCallBack::Reset();
        AppFramework::DebugLog::Enabled.store(true);
    }
};

}  // namespace sdktest
