/*
 * Exports asset packs to Lua: loading them from bytes, reading assets out of them at once or
 * through asynchronous calls, and unloading them. The loaders that take a type first turn the Lua
 * class into an engine::AssetType with AssetTypeOf. That call throws for a class that is not a
 * kind of asset, so such an error comes before the pack is asked for anything.
 */
#include <span>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/AssetTypes.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::AssetBundle;

// A pack that does not load is nil and the reason as the second result (it is also on the
// pack error log).
std::tuple<std::shared_ptr<AssetBundle>, std::string> LoadFromMemory(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    // The span only views bytes, which the caller keeps alive for the length of this synchronous
    // call.
    auto bundle = AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(bytes), &error);
    // Becomes two Lua results: local bundle, reason = AssetBundle.LoadFromMemory(bytes).
    return {bundle, error};
}
}  // namespace

void RegisterAssetBundle(State& state) {
    // LoadFromMemoryAsync takes its bytes by value and moves them on, because the load can outlast
    // the call. The asset loaders are registered twice under one name, with and without a type,
    // and the arguments given select the overload.
    lua::Class<AssetBundle, engine::Object>(state, "AssetBundle")
        .Static("LoadFromMemory", &LoadFromMemory)
        .Static("LoadFromMemoryAsync",
                [](std::vector<std::uint8_t> bytes) { return AssetBundle::LoadFromMemoryAsync(std::move(bytes)); })
        .Static("GetAllLoadedAssetBundles", &AssetBundle::GetAllLoadedAssetBundles)
        .Static("UnloadAllAssetBundles", &AssetBundle::UnloadAllAssetBundles)
        .Property("isStreamedSceneAssetBundle", &AssetBundle::isStreamedSceneAssetBundle)
        .Property("isLoaded", &AssetBundle::isLoaded)
        .Method("LoadAsset", [](AssetBundle& b, const std::string& name) { return b.LoadAsset(name); })
        .Method("LoadAsset",
                [](AssetBundle& b, const std::string& name, TypeRef type) { return b.LoadAsset(name, AssetTypeOf(type)); })
        .Method("LoadAllAssets", [](AssetBundle& b) { return b.LoadAllAssets(); })
        .Method("LoadAllAssets", [](AssetBundle& b, TypeRef type) { return b.LoadAllAssets(AssetTypeOf(type)); })
        .Method("LoadAssetAsync", [](AssetBundle& b, const std::string& name) { return b.LoadAssetAsync(name); })
        .Method("LoadAssetAsync",
                [](AssetBundle& b, const std::string& name, TypeRef type) {
                    return b.LoadAssetAsync(name, AssetTypeOf(type));
                })
        .Method("LoadAllAssetsAsync", [](AssetBundle& b) { return b.LoadAllAssetsAsync(); })
        .Method("LoadAllAssetsAsync",
                [](AssetBundle& b, TypeRef type) { return b.LoadAllAssetsAsync(AssetTypeOf(type)); })
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("GetAllScenePaths", &AssetBundle::GetAllScenePaths)
        .Method("Contains", [](const AssetBundle& b, const std::string& name) { return b.Contains(name); })
        .Method("Unload", &AssetBundle::Unload);
}

}  // namespace lua::bindings
