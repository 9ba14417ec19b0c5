#include "platform/engine/assets/AssetBundleCreateRequest.h"

#include "platform/engine/assets/AssetBundle.h"

namespace engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Begin(Bytes bytes) {
    std::shared_ptr<AssetBundleCreateRequest> request(new AssetBundleCreateRequest(std::move(bytes)));
    Start(request);
    return request;
}

void AssetBundleCreateRequest::Poll() {
    // The name check happens now, not at the call: whichever load of a name finishes first wins.
    bundle_ = std::visit([this](auto& bytes) { return AssetBundle::Open(std::move(bytes), &error_); }, bytes_);
    bytes_ = {};
    Complete();
}

}  // namespace engine
