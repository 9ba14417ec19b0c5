#include "platform/lua/Class.h"
#include "src/AppFramework/LocationManager.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

void RegisterLocationManager(lua::State& state) {
    using AppFramework::LocationManager;
    lua::Class<LocationManager, engine::Behaviour>(state, "AppFramework.LocationManager")
        .StaticProperty("Instanse", [] { return LocationManager::Instanse.Get(); });
}

}  // namespace bind
