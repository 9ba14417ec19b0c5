#include "src/AppFramework/FrameworkStartup.h"

#include <memory>
#include <stdexcept>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/engine/EngineBindings.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/AtlasManager.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/EngineAppHost.h"
#include "src/AppFramework/FastFileLog/FastFileLogComponents.h"
#include "src/AppFramework/GameBegin.h"
#include "src/AppFramework/GameManager.h"
#include "src/AppFramework/LocationManager.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/LogPost/LogPost.h"
#include "src/AppFramework/Main.h"
#include "src/AppFramework/NewLuaBinder.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/TimerManager.h"
#include "src/AppFramework/WWWManager.h"
#include "src/AppFramework/WebRequestManager.h"
#include "src/Extends/ExtendsComponents.h"
#include "src/components/board/MapGrids.h"
#include "src/components/board/PositionSign.h"
#include "src/components/motion/AnimatorComponents.h"
#include "src/components/board/BoardNodeComponents.h"
#include "src/components/motion/RandomRangeCollect.h"
#include "src/components/motion/RandomSpeedCollect.h"
#include "src/components/scene/SceneScripts.h"
#include "src/components/script/LuaTrack.h"
#include "src/components/text/TextComponents.h"
#include "src/components/view/Collider2DButtonImage.h"
#include "src/components/view/FixedNestScrollRect.h"
#include "src/components/view/HorizontalFOVLock.h"
#include "src/components/view/NoDrawingRayCast.h"
#include "src/components/view/RendererShadowToggle.h"
#include "src/components/view/ScreenAdjust.h"
#include "src/sdk/SdkComponents.h"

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
    ComponentRegistry::Register<GameBegin>("GameBegin")
        .Field("DebugMode", &GameBegin::DebugMode)
        .Field("IsOpenUpdate", &GameBegin::IsOpenUpdate)
        .Field("ConfName", &GameBegin::ConfName)
        .Field("LuaPath", &GameBegin::LuaPath)
        .Field("PbPath", &GameBegin::PbPath)
        .Field("ResPath", &GameBegin::ResPath);
    ComponentRegistry::Register<LocationManager>("LocationManager");
    ComponentRegistry::Register<TimerManager>("TimerManager");
    ComponentRegistry::Register<LuaManager>("LuaManager");
    ComponentRegistry::Register<NewLuaBinder>("NewLuaBinder");
    ComponentRegistry::Register<ResourceManager>("ResourceManager");
    ComponentRegistry::Register<WebRequestManager>("WebRequestManager");
    ComponentRegistry::Register<WWWManager>("WWWManager");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<AtlasManager>("AtlasManager");
    FastFileLog::RegisterComponents();
    Main::Register();
    LogPost::Register();
    lua::LuaLooper::Register();
    Extends::RegisterComponents();
    ComponentRegistry::Register<components::NoDrawingRayCast>("NoDrawingRayCast");
    ComponentRegistry::Register<components::Collider2DButtonImage>("Collider2DButtonImage")
        .Field("areaColliders", &components::Collider2DButtonImage::areaColliders)
        .Field("isInverse", &components::Collider2DButtonImage::isInverse);
    ComponentRegistry::Register<components::RendererShadowToggle>("RendererShadowToggle")
        .Field("receiveShadows", &components::RendererShadowToggle::receiveShadows)
        .Field("castShadows", &components::RendererShadowToggle::castShadows);
    ComponentRegistry::Register<components::FixedNestScrollRect>("FixedNestScrollRect");
    components::RegisterTextComponents();
    ComponentRegistry::Register<components::RandomRangeCollect>("RandomRangeCollect");
    ComponentRegistry::Register<components::RandomSpeedCollect>("RandomSpeedCollect");
    components::RegisterSceneComponents();
    components::MapGrids::Register();
    components::PositionSign::Register();
    components::HorizontalFOVLock::Register();
    components::ScreenAdjust::Register();
    MySdk::RegisterComponents();
    components::RegisterAnimatorComponents();
    components::LuaTrack::Register();
    components::RegisterBoardNodeComponents();
}

void StartUp() {
    if (!AppHost::IsInstalled()) AppHost::Install(std::make_shared<EngineAppHost>());
    DebugLog::SetSink([](LogLevel level, std::string_view text) { engine::Console::Write(ToEngine(level), text); });
    lua::InstallConsoleLog();
    RegisterComponents();
}

void ApplyGameSettings(const nlohmann::ordered_json& gameJson) {
    auto settings = gameJson.find("settings");
    if (settings == gameJson.end()) return;
    if (!settings->is_object()) throw std::runtime_error("game.json: 'settings' must be an object");
    for (const auto& item : settings->items()) {
        if (item.key() != "PbxorKey") {
            engine::Console::LogWarning("game.json: unknown key 'settings." + item.key() + "' (misspelt? nothing reads it)");
        }
    }
    if (auto key = settings->find("PbxorKey"); key != settings->end()) {
        if (!key->is_string() || key->get<std::string>().empty()) {
            throw std::runtime_error("game.json: 'settings.PbxorKey' must be a non-empty text");
        }
        AppConst::PbxorKey = key->get<std::string>();
    }
}

}  // namespace AppFramework
