#include "src/AppFramework/GameBegin.h"

#include <stdexcept>

#include "platform/engine/core/World.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/GameManager.h"
#include "src/AppFramework/LocationManager.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/TimerManager.h"
#include "src/AppFramework/WebRequestManager.h"

namespace AppFramework {

namespace {

template <class Manager>
void Add(engine::SceneObject& object) {
    object.AddComponent<Manager>();
}

// The managers in the order they must start. Later ones rely on the earlier ones' instances:
// the Lua state exists before the resource and game managers are created.
constexpr void (*managers[])(engine::SceneObject&) = {
    Add<LocationManager>,
    Add<WebRequestManager>,
    Add<TimerManager>,
    Add<LuaManager>,
    Add<ResourceManager>,
    Add<GameManager>,
};

}  // namespace

void GameBegin::setAppConfig() {
    const std::string root = AppHost::Current().DataPath() + "/GameRes/";
    AppConst::DebugLuaDir = root + LuaPath + "/";
    AppConst::DebugPbDir = root + PbPath + "/";
    AppConst::DebugResDir = root + ResPath + "/";
    AppConst::DebugMode = DebugMode;
    AppConst::IsOpenUpdate = IsOpenUpdate;
    AppConst::ConfName = ConfName;
}

engine::SceneObject* GameBegin::AppGameManager() {
    if (!appGameManager_) {
        if (engine::World* world = engine::World::TryCurrent()) appGameManager_ = world->Find("GameManager");
    }
    return appGameManager_.Get();
}

void GameBegin::Init() {
    engine::SceneObject* target = AppGameManager();
    if (!target) {
        throw std::runtime_error(
            "GameBegin.Init: the scene has no active object named \"GameManager\" to carry the managers");
    }
    for (auto add : managers) add(*target);
}

void GameBegin::OnDestroy() { appGameManager_ = nullptr; }

}  // namespace AppFramework
