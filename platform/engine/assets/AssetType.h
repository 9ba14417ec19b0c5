#pragma once
// The kinds of asset a resource pack holds. The numbers are the type tags of the pack format
// (docs/resource-pack-format.md) and must not change.
#include <cstdint>
#include <string_view>

namespace engine {

enum class AssetType : std::uint8_t {
    Object = 0,  // any asset: the type to ask for when the kind does not matter
    TextAsset = 1,
    Texture2D = 2,
    Sprite = 3,
    SpriteAtlas = 4,
    Material = 5,
    Font = 6,
    Prefab = 7,
    AssetBundleManifest = 8,
    Scene = 9,  // a scene entry of a scenes-only pack; never loaded as an asset object
    // Not a tag of the pack format: a data asset travels in a pack as a text entry holding its JSON.
    DataAsset = 10,
};

constexpr AssetType kLastAssetType = AssetType::Scene;

constexpr std::string_view AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Object: return "Object";
        case AssetType::TextAsset: return "TextAsset";
        case AssetType::Texture2D: return "Texture2D";
        case AssetType::Sprite: return "Sprite";
        case AssetType::SpriteAtlas: return "SpriteAtlas";
        case AssetType::Material: return "Material";
        case AssetType::Font: return "Font";
        case AssetType::Prefab: return "Prefab";
        case AssetType::AssetBundleManifest: return "AssetBundleManifest";
        case AssetType::Scene: return "Scene";
        case AssetType::DataAsset: return "DataAsset";
    }
    return "unknown";
}

}  // namespace engine
