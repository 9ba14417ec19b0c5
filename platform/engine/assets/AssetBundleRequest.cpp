/*
 * Runs a pack's LoadAsset or LoadAllAssets from Poll instead of at the call, then completes
 * whether or not anything was found.
 */
#include "platform/engine/assets/AssetBundleRequest.h"

#include "platform/engine/assets/AssetBundle.h"

namespace engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Begin(std::shared_ptr<AssetBundle> bundle, std::string name,
                                                              AssetType type, bool all) {
    std::shared_ptr<AssetBundleRequest> request(new AssetBundleRequest(std::move(bundle), std::move(name), type, all));
    Start(request);
    return request;
}

void AssetBundleRequest::Poll() {
    // The loads throw on an unloaded pack, so this check turns that case into an empty result.
    if (bundle_ && bundle_->isLoaded()) {
        if (all_) {
            assets_ = bundle_->LoadAllAssets(type_);
        } else if (auto asset = bundle_->LoadAsset(name_, type_)) {
            assets_.push_back(std::move(asset));
        }
    }
    // Lets go of the pack, so a finished request that a caller keeps does not hold it.
    bundle_.reset();
    Complete();
}

}  // namespace engine
