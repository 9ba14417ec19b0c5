/*
 * Collects typed payloads in memory and hands them to ResourcePack::Write as one pack. The public
 * adders turn their arguments into bytes, directly or through AddJson, and end in Add, which
 * checks the payload before storing it. Entries keep the order in which they were added. Build
 * reads the collected state without changing it, so it can be called again after more entries are
 * added.
 */
#include "platform/engine/assets/AssetBundleBuilder.h"

#include "platform/engine/assets/Texture2D.h"

namespace engine {

AssetBundleBuilder::AssetBundleBuilder(std::string packName, bool scenesOnly)
    : name_(std::move(packName)), scenesOnly_(scenesOnly) {}

AssetBundleBuilder& AssetBundleBuilder::Add(AssetType type, std::string path, std::vector<std::uint8_t> payload) {
    // The path is moved only after this check, so the message below can still quote it. A payload
    // that fails leaves entries_ as it was.
    try {
        ResourcePack::CheckPayload(type, payload);
    } catch (const ResourcePack::FormatError& error) {
        // The inner error knows only the payload; pack name, kind and path are put in front so a
        // caller filling many entries can tell which one failed.
        throw ResourcePack::FormatError("resource pack '" + name_ + "': " + std::string(AssetTypeName(type)) + " '" +
                                        path + "': " + error.what());
    }
    entries_.push_back({type, std::move(path), std::move(payload)});
    return *this;
}

AssetBundleBuilder& AssetBundleBuilder::AddJson(AssetType type, std::string path, const nlohmann::ordered_json& json) {
    // dump() throws the JSON library's type_error, not FormatError, when a string is not valid
    // UTF-8.
    const std::string text = json.dump();
    return Add(type, std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()));
}

AssetBundleBuilder& AssetBundleBuilder::AddText(std::string path, std::string_view text) {
    return Add(AssetType::TextAsset, std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()));
}

AssetBundleBuilder& AssetBundleBuilder::AddBytes(std::string path, std::span<const std::uint8_t> bytes) {
    return Add(AssetType::TextAsset, std::move(path), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

AssetBundleBuilder& AssetBundleBuilder::AddTexture(std::string path, std::vector<std::uint8_t> imageBytes) {
    return Add(AssetType::Texture2D, std::move(path), std::move(imageBytes));
}

AssetBundleBuilder& AssetBundleBuilder::AddTexture(std::string path, const Texture2D& texture) {
    // The pixels are encoded during this call, so later changes to the texture do not reach the
    // pack.
    return Add(AssetType::Texture2D, std::move(path), texture.EncodeToPNG());
}

AssetBundleBuilder& AssetBundleBuilder::AddSprite(std::string path, std::string_view texture, Rect rect, Vector2 pivot,
                                                  float pixelsPerUnit) {
    // The inner lists of numbers become JSON arrays, rect as four numbers and pivot as two, which
    // is the shape BuildDescribedAsset reads by index.
    return AddJson(AssetType::Sprite, std::move(path),
                   {{"texture", texture},
                    {"rect", {rect.x, rect.y, rect.width, rect.height}},
                    {"pivot", {pivot.x, pivot.y}},
                    {"pixelsPerUnit", pixelsPerUnit}});
}

AssetBundleBuilder& AssetBundleBuilder::AddLateBoundSprite(std::string path, std::string_view atlasTag,
                                                           std::string_view spriteName) {
    // No texture or rect is written.
    return AddJson(AssetType::Sprite, std::move(path), {{"atlas", atlasTag}, {"sprite", spriteName}});
}

AssetBundleBuilder& AssetBundleBuilder::AddSpriteAtlas(std::string path, const std::vector<std::string>& sprites) {
    return AddJson(AssetType::SpriteAtlas, std::move(path), {{"sprites", sprites}});
}

AssetBundleBuilder& AssetBundleBuilder::AddMaterial(std::string path, const nlohmann::ordered_json& description) {
    return AddJson(AssetType::Material, std::move(path), description);
}

AssetBundleBuilder& AssetBundleBuilder::AddFont(std::string path, int fontSize) {
    return AddFont(std::move(path), {{"fontSize", fontSize}});
}

AssetBundleBuilder& AssetBundleBuilder::AddFont(std::string path, const nlohmann::ordered_json& description) {
    return AddJson(AssetType::Font, std::move(path), description);
}

AssetBundleBuilder& AssetBundleBuilder::AddPrefab(std::string path, const nlohmann::ordered_json& root) {
    return AddJson(AssetType::Prefab, std::move(path), root);
}

AssetBundleBuilder& AssetBundleBuilder::AddScene(std::string path, const nlohmann::ordered_json& scene) {
    return AddJson(AssetType::Scene, std::move(path), scene);
}

AssetBundleBuilder& AssetBundleBuilder::AddManifest(const std::vector<AssetBundleManifest::Pack>& packs) {
    // Building a real manifest runs its constructor's checks, so an inconsistent list throws here
    // before any entry is added.
    const std::string text = AssetBundleManifest(packs).ToJson();
    return Add(AssetType::AssetBundleManifest, std::string(AssetBundleManifest::assetName),
               std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> AssetBundleBuilder::Build() const { return ResourcePack::Write(name_, scenesOnly_, entries_); }

}  // namespace engine
