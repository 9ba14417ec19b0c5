#include "platform/lua/Class.h"
#include "src/AppFramework/GameBegin.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

void RegisterGameBegin(lua::State& state) {
    using AppFramework::GameBegin;
    lua::Class<GameBegin, engine::Behaviour>(state, "AppFramework.GameBegin")
        .Method("setAppConfig", &GameBegin::setAppConfig)
        .Static("Init", &GameBegin::Init)
        .Variable("DebugMode", &GameBegin::DebugMode)
        .Variable("IsOpenUpdate", &GameBegin::IsOpenUpdate)
        .Variable("ConfName", &GameBegin::ConfName)
        .StaticProperty("AppGameManager", &GameBegin::AppGameManager);
}

}  // namespace bind
