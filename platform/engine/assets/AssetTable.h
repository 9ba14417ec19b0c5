#pragma once
// The assets that scenes and prefabs name, kept for the table's life: the same reference gives
// the same object, so raisers and listeners of a shared data asset meet. One table per scene
// manager, that is per run of a world. Main thread only.
//
// A reference is a JSON object: {"asset": "<path under Resources/>"} for a built-in resource, or
// {"pack": "<pack name>", "asset": "<name in the pack>"} for a loaded resource pack, with an
// optional "type" (an asset kind such as "Sprite", "DataAsset", or a data asset type name) when
// the field itself takes any kind. Built-in resources by kind:
//   Texture2D      a PNG or JPEG file
//   Sprite         a PNG or JPEG file (the whole image), or a sprite description in JSON
//   SpriteAtlas, Material, Font, Prefab   their JSON description, as in a pack, naming textures
//                  and sprites by their paths under Resources/
//   TextAsset      any file
//   DataAsset      a JSON file {"type": ..., "fields": {...}} (DataAssetRegistry)
//   any kind       an image is a Texture2D, a data asset's JSON a data asset, anything else text
// A data asset in a pack is a text entry holding its JSON. A reference to any kind meets the same
// object as one naming the kind it turns out to be.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/AssetType.h"

namespace engine {

class AssetBundle;

class AssetTable {
public:
    AssetTable() = default;
    AssetTable(const AssetTable&) = delete;
    AssetTable& operator=(const AssetTable&) = delete;

    // The asset the reference names, of kind (an asset type name, "DataAsset", or empty for any).
    // std::invalid_argument naming what is missing or wrong, also for assets that name each other
    // in a cycle (a data asset whose field names itself).
    std::shared_ptr<Asset> Resolve(const nlohmann::ordered_json& reference, std::string_view kind);

    std::size_t size() const { return assets_.size(); }
    void Clear() { assets_.clear(); }

private:
    struct Wanted {
        AssetType type = AssetType::Object;
        std::string dataType;  // a data asset type name, when one was asked for
    };
    static Wanted ParseKind(std::string_view kind);
    std::shared_ptr<Asset> Cached(const std::string& key) const;
    // What a reference to any kind names.
    static AssetType BuiltInKind(const std::string& path);
    static AssetType PackKind(const std::string& pack, const std::string& name);
    static std::shared_ptr<AssetBundle> FindPack(const std::string& pack);
    std::shared_ptr<Asset> LoadBuiltIn(const std::string& path, const Wanted& wanted);
    std::shared_ptr<Asset> LoadFromPack(const std::string& pack, const std::string& name, const Wanted& wanted);
    std::shared_ptr<Asset> LoadDataAsset(const std::string& text, const std::string& name);

    std::map<std::string, std::shared_ptr<Asset>> assets_;
    std::set<std::string> loading_;  // keys being loaded: a reference back to one is a cycle
};

}  // namespace engine
