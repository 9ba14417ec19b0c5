#pragma once
// Base of every asset object (text, textures, sprites, atlases, materials, fonts, prefabs,
// the pack manifest). Assets are owned through shared_ptr; a Ref to one reads as absent once
// it is destroyed, for instance by unloading its pack with its objects.
#include <memory>
#include <string>

#include "platform/engine/assets/AssetType.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Asset : public Object, public std::enable_shared_from_this<Asset> {
public:
    using Object::Object;

    // Null for an asset not held by a shared_ptr.
    std::shared_ptr<Object> SharedOwner() override { return weak_from_this().lock(); }

    virtual AssetType GetAssetType() const = 0;

    // Marks the asset destroyed: every Ref to it reads as absent from now on. The memory goes
    // with the last shared_ptr. Idempotent.
    void DestroyAsset();

    // True when an asset of this kind answers a request for `type` (AssetType::Object
    // accepts every kind).
    bool IsOfType(AssetType type) const { return type == AssetType::Object || type == GetAssetType(); }
};

}  // namespace engine
