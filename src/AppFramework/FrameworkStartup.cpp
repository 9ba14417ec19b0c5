#include "src/AppFramework/FrameworkStartup.h"

#include <memory>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Console.h"
#include "platform/lua/Log.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/EngineAppHost.h"
#include "src/AppFramework/GameBegin.h"
#include "src/AppFramework/LocationManager.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/NewLuaBinder.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/TimerManager.h"

namespace AppFramework {

namespace {
engine::LogLevel ToEngine(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return engine::LogLevel::Warning;
        case LogLevel::Error: return engine::LogLevel::Error;
        default: return engine::LogLevel::Info;
    }
}
}  // namespace

void RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GameBegin>("GameBegin");
    ComponentRegistry::Register<LocationManager>("LocationManager");
    ComponentRegistry::Register<TimerManager>("TimerManager");
    ComponentRegistry::Register<LuaManager>("LuaManager");
    ComponentRegistry::Register<NewLuaBinder>("NewLuaBinder");
    ComponentRegistry::Register<ResourceManager>("ResourceManager");
}

void StartUp() {
    if (!AppHost::IsInstalled()) AppHost::Install(std::make_shared<EngineAppHost>());
    DebugLog::SetSink([](LogLevel level, std::string_view text) { engine::Console::Write(ToEngine(level), text); });
    lua::Log::SetSink([](lua::Log::Level level, std::string_view text) {
        engine::Console::Write(level == lua::Log::Level::Error ? engine::LogLevel::Error : engine::LogLevel::Info, text);
    });
    RegisterComponents();
}

}  // namespace AppFramework
