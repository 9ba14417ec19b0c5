/*
 * Exposes LuaManager to scripts as AppFramework.LuaManager, with engine::Behaviour as its base.
 * Instanse goes through a getter, so each read sees the current manager, or null once it is
 * destroyed. Scripts can call Close on the very state running them, which Close handles by
 * postponing the disposal.
 */
#include "platform/lua/Class.h"
#include "src/AppFramework/LuaManager.h"
#include "src/bind/AppFrameworkBind.h"

namespace bind {

void RegisterLuaManager(lua::State& state) {
    using AppFramework::LuaManager;
    lua::Class<LuaManager, engine::Behaviour>(state, "AppFramework.LuaManager")
        .StaticProperty("Instanse", [] { return LuaManager::Instanse.Get(); })
        .Method("InitStart", &LuaManager::InitStart)
        .Method("DoFile", &LuaManager::DoFile)
        .Method("CallFunction", &LuaManager::CallFunction)
        .Method("LuaGC", &LuaManager::LuaGC)
        .Method("Close", &LuaManager::Close)
        .Method("getAndRetainLuaFunction", &LuaManager::getAndRetainLuaFunction)
        .Method("unRetainLuaFunction", &LuaManager::unRetainLuaFunction)
        .Method("callLuaFunctionWithString", &LuaManager::callLuaFunctionWithString)
        .Method("callLuaGlobalFunctionWithString", &LuaManager::callLuaGlobalFunctionWithString);
}

}  // namespace bind
