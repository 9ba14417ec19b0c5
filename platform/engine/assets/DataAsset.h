#pragma once
// Base of the data assets: asset classes of the game's own whose fields are stored like a
// component's (DataAssetRegistry), loaded from a JSON file in the built-in resources or a pack
// (a text entry), or made by scripts. Shared by identity: whoever names the same asset in a run
// holds the same object.
#include <string_view>

#include "platform/engine/assets/Asset.h"

namespace engine {

class DataAsset : public Asset {
public:
    static constexpr AssetType staticType = AssetType::DataAsset;

    using Asset::Asset;
    AssetType GetAssetType() const override { return staticType; }

    // The name its type was registered under, or "DataAsset" when it was not.
    std::string_view DataTypeName() const;
};

}  // namespace engine
