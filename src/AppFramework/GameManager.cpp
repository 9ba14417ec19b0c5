#include "src/AppFramework/GameManager.h"

#include <stdexcept>

#include "platform/engine/Screen.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/Util.h"

namespace AppFramework {

void GameManager::Awake() {
    Instanse = this;
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void GameManager::OnResourceInited() {
    LuaManager* lua = LuaManager::Instanse.Get();
    if (!lua) throw std::logic_error("GameManager.OnResourceInited: there is no LuaManager to start");
    lua->InitStart();
    lua->DoFile("Main");
}

void GameManager::OnDestroy() {
    if (LuaManager* lua = LuaManager::Instanse.Get()) lua->Close();
    Util::Log("~GameManager was destroyed");
}

}  // namespace AppFramework
