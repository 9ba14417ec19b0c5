#include "platform/engine/AssetBundleCreateRequest.h"

#include "platform/engine/AssetBundle.h"

namespace engine {

void AssetBundleCreateRequest::Poll() {
    // The name check happens now, not at the call: whichever load of a name finishes first wins.
    bundle_ = AssetBundle::Open(std::move(bytes_), &error_);
    bytes_.clear();
    Complete();
}

}  // namespace engine
