/*
 * Lets scripts poll engine loading operations through isDone and progress, then fetch the result
 * from the concrete request. The shared properties sit on AsyncOperation, and the classes are
 * registered from base to derived.
 */
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterAsyncOperation(State& state) {
    using namespace engine;
    lua::Class<AsyncOperation>(state, "AsyncOperation")
        .Property("isDone", &AsyncOperation::isDone)
        .Property("progress", &AsyncOperation::progress);
    // Adds no members of its own; it is the link through which both bundle requests inherit isDone
    // and progress.
    lua::Class<AssetOperation, AsyncOperation>(state, "AssetOperation");
    lua::Class<AssetBundleCreateRequest, AssetOperation>(state, "AssetBundleCreateRequest")
        .Property("assetBundle", &AssetBundleCreateRequest::assetBundle)
        .Property("error", &AssetBundleCreateRequest::error);
    // asset gives a single result and allAssets the whole set, both without a setter.
    lua::Class<AssetBundleRequest, AssetOperation>(state, "AssetBundleRequest")
        .Property("asset", &AssetBundleRequest::asset)
        .Property("allAssets", &AssetBundleRequest::allAssets);
}

}  // namespace lua::bindings
