#include "platform/engine/assets/AssetBundleCreateRequest.h"

#include "platform/engine/assets/AssetBundle.h"

namespace engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Begin(std::vector<std::uint8_t> bytes) {
    std::shared_ptr<AssetBundleCreateRequest> request(new AssetBundleCreateRequest(std::move(bytes)));
    Start(request);
    return request;
}

void AssetBundleCreateRequest::Poll() {
    // The name check happens now, not at the call: whichever load of a name finishes first wins.
    bundle_ = AssetBundle::Open(std::move(bytes_), &error_);
    bytes_.clear();
    Complete();
}

}  // namespace engine
