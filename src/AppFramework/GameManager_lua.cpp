#include "platform/lua/Class.h"
#include "src/AppFramework/GameManager.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

void RegisterGameManager(lua::State& state) {
    using AppFramework::GameManager;
    lua::Class<GameManager, engine::Behaviour>(state, "AppFramework.GameManager")
        .StaticProperty("Instanse", [] { return GameManager::Instanse.Get(); })
        .Method("OnResourceInited", &GameManager::OnResourceInited);
}

}  // namespace bind
