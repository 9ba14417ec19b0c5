#include <string>

#include "platform/lua/Class.h"
#include "src/AppFramework/GameManager.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

void RegisterGameManager(lua::State& state) {
    using AppFramework::GameManager;
    lua::Class<GameManager, engine::Behaviour>(state, "AppFramework.GameManager")
        .StaticProperty("Instanse", [] { return GameManager::Instanse.Get(); })
        .Method("OnResourceInited", &GameManager::OnResourceInited)
        .Method("CaptureScreen", &GameManager::CaptureScreen)
        .Method("CaptureScreen", [](GameManager& manager, const std::string& fullpath) {
            manager.CaptureScreen(fullpath, lua::Function());
        });
}

}  // namespace bind
