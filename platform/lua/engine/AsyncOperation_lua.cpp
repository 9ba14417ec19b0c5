/*
 * Exports the engine's asynchronous operations to Lua, so scripts can poll a load and fetch its
 * result. The second template argument names the base class: both request types build on
 * AssetOperation, which builds on AsyncOperation.
 */
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleCreateRequest.h"
#include "platform/engine/AssetBundleRequest.h"
#include "platform/engine/AssetOperation.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterAsyncOperation(State& state) {
    using namespace engine;
    lua::Class<AsyncOperation>(state, "AsyncOperation")
        .Property("isDone", &AsyncOperation::isDone)
        .Property("progress", &AsyncOperation::progress);
    // Adds no members of its own and serves as the common base of the two requests below.
    lua::Class<AssetOperation, AsyncOperation>(state, "AssetOperation");
    lua::Class<AssetBundleCreateRequest, AssetOperation>(state, "AssetBundleCreateRequest")
        .Property("assetBundle", &AssetBundleCreateRequest::assetBundle)
        .Property("error", &AssetBundleCreateRequest::error);
    lua::Class<AssetBundleRequest, AssetOperation>(state, "AssetBundleRequest")
        .Property("asset", &AssetBundleRequest::asset)
        .Property("allAssets", &AssetBundleRequest::allAssets);
}

}  // namespace lua::bindings
