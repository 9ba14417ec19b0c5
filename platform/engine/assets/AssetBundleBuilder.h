#pragma once
// Writes a resource pack: the pack tool fills one from a source folder, tests from memory.
// Every entry is checked as the reader checks it, so Build never writes a pack that does not
// load. Payloads: docs/resource-pack-format.md.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/AssetType.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/assets/ResourcePack.h"

namespace engine {

class Texture2D;

class AssetBundleBuilder {
public:
    explicit AssetBundleBuilder(std::string packName, bool scenesOnly = false);

    // One entry of a kind with its payload as stored. Throws ResourcePack::FormatError at
    // once for a bad path or payload; references between entries are checked by Build.
    AssetBundleBuilder& Add(AssetType type, std::string path, std::vector<std::uint8_t> payload);

    AssetBundleBuilder& AddText(std::string path, std::string_view text);
    AssetBundleBuilder& AddBytes(std::string path, std::span<const std::uint8_t> bytes);  // a binary TextAsset
    // PNG (or JPEG) bytes as they are, or a texture encoded as PNG.
    AssetBundleBuilder& AddTexture(std::string path, std::vector<std::uint8_t> imageBytes);
    AssetBundleBuilder& AddTexture(std::string path, const Texture2D& texture);
    AssetBundleBuilder& AddSprite(std::string path, std::string_view texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                  float pixelsPerUnit = 100.0f);
    // A sprite that waits for the atlas of that tag (Sprite::LateBound).
    AssetBundleBuilder& AddLateBoundSprite(std::string path, std::string_view atlasTag, std::string_view spriteName);
    AssetBundleBuilder& AddSpriteAtlas(std::string path, const std::vector<std::string>& sprites);
    // {"shader": ..., "colors": {...}, "floats": {...}, "textures": {...}}
    AssetBundleBuilder& AddMaterial(std::string path, const nlohmann::ordered_json& description);
    AssetBundleBuilder& AddFont(std::string path, int fontSize);
    // {"fontSize": ..., "advance": ..., "lineHeight": ..., "ascent": ...} or {"fontSize": ..., "file": ...}
    AssetBundleBuilder& AddFont(std::string path, const nlohmann::ordered_json& description);
    AssetBundleBuilder& AddPrefab(std::string path, const nlohmann::ordered_json& root);
    AssetBundleBuilder& AddScene(std::string path, const nlohmann::ordered_json& scene);
    // Stored under AssetBundleManifest::assetName. An inconsistent list throws
    // std::invalid_argument, as the manifest's constructor does.
    AssetBundleBuilder& AddManifest(const std::vector<AssetBundleManifest::Pack>& packs);

    // The pack's bytes. Throws ResourcePack::FormatError naming the entry at fault.
    std::vector<std::uint8_t> Build() const;

    const std::string& packName() const { return name_; }
    bool scenesOnly() const { return scenesOnly_; }

private:
    AssetBundleBuilder& AddJson(AssetType type, std::string path, const nlohmann::ordered_json& json);

    std::string name_;
    bool scenesOnly_;
    std::vector<ResourcePack::Source> entries_;
};

}  // namespace engine
