#include "platform/lua/Class.h"
#include "src/AppFramework/WebRequestManager.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

void RegisterWebRequestManager(lua::State& state) {
    using AppFramework::WebRequestManager;
    lua::Class<WebRequestManager, engine::Behaviour>(state, "AppFramework.WebRequestManager")
        .StaticProperty("Instanse", [] { return WebRequestManager::Instanse.Get(); })
        .Method("Request", &WebRequestManager::Request);
}

}  // namespace bind
