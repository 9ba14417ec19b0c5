#pragma once
// Assets of the kinds described in JSON (sprites, atlases, materials, fonts, prefabs), built from
// a description that ResourcePack::CheckPayload has accepted. A resource pack and the built-in
// resources share this; each says how the textures and sprites a description names are found.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"

namespace engine {

class Sprite;
class Texture2D;

struct AssetLookups {
    std::function<std::shared_ptr<Texture2D>(const std::string& name)> texture;
    std::function<std::shared_ptr<Sprite>(const std::string& name)> sprite;
    // The bytes of a text asset: a font's file.
    std::function<std::vector<std::uint8_t>(const std::string& name)> bytes;
};

// Null for a kind that is not described in JSON.
std::shared_ptr<Asset> BuildDescribedAsset(AssetType type, const std::string& name, const nlohmann::ordered_json& json,
                                           const AssetLookups& lookups);

}  // namespace engine
