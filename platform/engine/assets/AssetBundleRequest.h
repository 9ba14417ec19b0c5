#pragma once
// An asset load from a pack that completes on a later frame (AssetBundle::LoadAssetAsync and
// LoadAllAssetsAsync).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/assets/AssetType.h"

namespace engine {

class AssetBundle;

class AssetBundleRequest : public AssetOperation {
public:
    // Once done: the asset asked for (the first of allAssets for a load of all), or null.
    std::shared_ptr<Asset> asset() const { return assets_.empty() ? nullptr : assets_.front(); }
    const std::vector<std::shared_ptr<Asset>>& allAssets() const { return assets_; }

protected:
    void Poll() override;

private:
    friend class AssetBundle;
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::string name, AssetType type, bool all)
        : bundle_(std::move(bundle)), name_(std::move(name)), type_(type), all_(all) {}
    static std::shared_ptr<AssetBundleRequest> Begin(std::shared_ptr<AssetBundle> bundle, std::string name,
                                                     AssetType type, bool all);

    std::shared_ptr<AssetBundle> bundle_;
    std::string name_;
    AssetType type_;
    bool all_;
    std::vector<std::shared_ptr<Asset>> assets_;
};

}  // namespace engine
