// AppFramework.ResourceManager for scripts. Asset results reach Lua as tables in the form
// table.pack gives: the assets at 1..n, nil where a pack holds no such asset, and the count in
// field n; unloaded pack names as a plain array. Overloaded members that get an argument list
// none of their forms takes raise "invalid arguments to method: AppFramework.ResourceManager.<member>".
#include <string>
#include <utility>
#include <vector>

#include "platform/lua/Class.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/bind/AppFrameworkBind.h"

namespace AppFramework {
namespace {

using Assets = ResourceManager::Assets;

// An array of assets that may hold nils.
struct AssetArray {
    Assets items;
};

// A Lua array of asset names: only a table fits, so a missing list is an argument mismatch.
struct NameList {
    std::vector<std::string> names;
};

void PushAssets(lua_State* L, const Assets& assets) {
    lua_createtable(L, static_cast<int>(assets.size()), 1);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        lua::Push(L, assets[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_pushnumber(L, static_cast<lua_Number>(assets.size()));
    lua_setfield(L, -2, "n");
}

std::optional<AssetArray> Wrap(std::optional<Assets> assets) {
    if (!assets) return std::nullopt;
    return AssetArray{std::move(*assets)};
}

// The script's function, called with the whole result as one array.
ResourceManager::AssetCallback Callback(const lua::Function& function) {
    if (!function.IsSet()) return {};
    return [function](const Assets& assets) {
        lua_State* L = function.LuaState();
        if (!L) return;
        function.BeginPCall();
        PushAssets(L, assets);
        function.PCall(0);
        function.EndPCall();
    };
}

}  // namespace
}  // namespace AppFramework

template <>
struct lua::Traits<AppFramework::AssetArray> {
    static constexpr const char* kLuaType = "Asset[]";
    static void Push(lua_State* L, const AppFramework::AssetArray& array) { AppFramework::PushAssets(L, array.items); }
};

template <>
struct lua::Traits<AppFramework::NameList> {
    static constexpr const char* kLuaType = "string[]";
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static AppFramework::NameList Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TTABLE) lua::detail::ThrowArgType(L, i, "table");
        return {lua::Get<std::vector<std::string>>(L, i)};
    }
};

namespace bind {

void RegisterResourceManager(lua::State& state) {
    using AppFramework::AssetArray;
    using AppFramework::NameList;
    using AppFramework::ResourceManager;
    using Manifest = std::shared_ptr<engine::AssetBundleManifest>;
    lua::Class<ResourceManager, engine::Behaviour>(state, "AppFramework.ResourceManager")
        .StaticProperty("Instanse", [] { return ResourceManager::Instanse.Get(); })
        .Property("assetBundleManifest", [](const ResourceManager& m) { return m.assetBundleManifest; },
                  [](ResourceManager& m, Manifest manifest) { m.assetBundleManifest = std::move(manifest); })
        .Method("LoadAsset",
                [](ResourceManager& m, const std::string& pack, const NameList& names) {
                    return AppFramework::Wrap(m.LoadAsset(pack, names.names));
                })
        .Method("LoadAsset",
                [](ResourceManager& m, const std::string& pack, const NameList& names, const lua::Function& callback) {
                    m.LoadAsset(pack, names.names, AppFramework::Callback(callback));
                })
        .Method("LoadAsset",
                [](ResourceManager& m, const std::string& pack, const NameList& names, const lua::Function& callback,
                   const lua::Table& assetTypes) {
                    m.LoadAsset(pack, names.names, AppFramework::Callback(callback), assetTypes);
                })
        .Method("LoadAssetWithTypes",
                [](ResourceManager& m, const std::string& pack, const NameList& names, const lua::Table& assetTypes) {
                    return AppFramework::Wrap(m.LoadAssetWithTypes(pack, names.names, assetTypes));
                })
        .Method("LoadAllAssets",
                [](ResourceManager& m, const std::string& pack) { return AppFramework::Wrap(m.LoadAllAssets(pack)); })
        .Static("StaticLoadAsset",
                [](const std::string& pack, std::optional<std::string> assetFileName) {
                    return ResourceManager::StaticLoadAsset(pack, assetFileName);
                })
        .Static("StaticLoadAllAssets",
                [](const std::string& pack) { return AppFramework::Wrap(ResourceManager::StaticLoadAllAssets(pack)); })
        .Method("UnloadAssetBundleByName",
                [](ResourceManager& m, const std::string& pack) { return m.UnloadAssetBundleByName(pack); })
        .Method("UnloadAssetBundleByName",
                [](ResourceManager& m, const std::string& pack, bool unloadObjects) {
                    return m.UnloadAssetBundleByName(pack, unloadObjects);
                })
        .Method("UnloadAllLoadedAssetBundles", [](ResourceManager& m) { m.UnloadAllLoadedAssetBundles(); })
        .Method("UnloadAllLoadedAssetBundles",
                [](ResourceManager& m, bool unloadObjects) { m.UnloadAllLoadedAssetBundles(unloadObjects); })
        .Static("UnloadUnusedAssets", &ResourceManager::UnloadUnusedAssets);
}

}  // namespace bind
