/*
 * Turns a JSON asset reference into a shared asset, loading it on first use and answering from a
 * map afterwards. Resolve checks the reference, settles the wanted kind, builds a key and, on a
 * miss, loads from the built-in resources or a loaded pack. Loading can come back into Resolve,
 * since descriptions and data asset fields may name further built-in or pack assets; the set of
 * keys in progress stops such a chain from running in circles. Failures found here are reported as
 * std::invalid_argument.
 */
#include "platform/engine/assets/AssetTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetDescription.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/assets/ResourcePack.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/Strings.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array referenceKeys{"asset", "pack", "type"};

bool IsImagePath(std::string_view path) {
    const std::string lower = AsciiLower(path);
    return lower.ends_with(".png") || lower.ends_with(".jpg") || lower.ends_with(".jpeg");
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Parsing with exceptions off gives a discarded value for text that is not JSON. That value is not
// an object, so Describes answers false and plain text files pass through here without an error.
bool DescribesDataAsset(const std::string& text) {
    return DataAssetRegistry::Describes(Json::parse(text, nullptr, false));
}

std::shared_ptr<Texture2D> DecodeImage(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, name);
    std::string reason;
    if (!texture->LoadImage(bytes, &reason)) throw std::invalid_argument("the image does not decode: " + reason);
    return texture;
}

// Assets a data asset's own fields name resolve through the same table.
class TableResolver final : public ReferenceResolver {
public:
    explicit TableResolver(AssetTable& table) : table_(table) {}
    // Only asset references can be resolved from a data asset; a reference to any other object
    // reads as null.
    Object* Resolve(const Json&) const override { return nullptr; }
    std::shared_ptr<Object> ResolveAsset(const Json& reference, std::string_view kind) const override {
        return table_.Resolve(reference, kind);
    }

private:
    AssetTable& table_;
};

// Callers test that the key exists before calling, except where at() would only repeat that test.
// The returned reference points into the caller's JSON and lives no longer than it.
const Json& RequireText(const Json& reference, const char* key) {
    const Json& value = reference.at(key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw std::invalid_argument(std::string("an asset reference's \"") + key + "\" must be a non-empty text, not " +
                                    value.dump());
    }
    return value;
}

}  // namespace

// Built-in kind names are tried before registered data asset types. "Sprite" gives {Sprite, ""},
// "DataAsset" gives {DataAsset, ""} and accepts any data asset, while a registered "Palette" gives
// {DataAsset, "Palette"}, which Resolve checks against the loaded object. Scene and
// AssetBundleManifest are passed over because neither can be asked for by reference.
AssetTable::Wanted AssetTable::ParseKind(std::string_view kind) {
    if (kind.empty() || kind == "Object" || kind == "Asset") return {};
    for (int tag = 1; tag <= static_cast<int>(AssetType::DataAsset); ++tag) {
        const auto type = static_cast<AssetType>(tag);
        if (type != AssetType::Scene && type != AssetType::AssetBundleManifest && AssetTypeName(type) == kind) return {type, {}};
    }
    if (DataAssetRegistry::Find(kind)) return {AssetType::DataAsset, std::string(kind)};
    throw std::invalid_argument("'" + std::string(kind) + "' is not a kind of asset");
}

std::shared_ptr<Asset> AssetTable::Resolve(const Json& reference, std::string_view kind) {
    if (!reference.is_object()) {
        throw std::invalid_argument("an asset reference must be a JSON object, not " + std::string(JsonTypeName(reference)));
    }
    // Unknown keys are refused rather than ignored, so a misspelt "pack" cannot quietly turn into
    // a lookup among the built-in resources.
    for (const auto& item : reference.items()) {
        if (std::find(referenceKeys.begin(), referenceKeys.end(), item.key()) == referenceKeys.end()) {
            throw std::invalid_argument("unknown asset reference key '" + item.key() + "'");
        }
    }
    if (!reference.contains("asset")) throw std::invalid_argument("an asset reference needs an \"asset\"");
    const std::string path = RequireText(reference, "asset").get<std::string>();
    const std::string pack = reference.contains("pack") ? RequireText(reference, "pack").get<std::string>() : "";
    Wanted wanted = ParseKind(kind);
    if (reference.contains("type")) {
        const Wanted named = ParseKind(RequireText(reference, "type").get<std::string>());
        // Only the asset types are compared, so a DataAsset field may carry the type "Palette".
        // The named kind then replaces the field's, and the check at the end uses Palette.
        if (wanted.type != AssetType::Object && named.type != wanted.type) {
            throw std::invalid_argument("the reference asks for a " + std::string(AssetTypeName(named.type)) +
                                        ", the field holds a " + std::string(kind));
        }
        wanted = named;
    }

    // A reference to any kind is kept under the kind it turns out to be, so it meets the same object
    // as a reference that names the kind.
    if (wanted.type == AssetType::Object) wanted.type = pack.empty() ? BuiltInKind(path) : PackKind(pack, path);
    // The kind is part of the key because one path can yield several objects: an image is one
    // asset as a Texture2D and another as a Sprite. The data asset type name is left out, so
    // "DataAsset" and "Palette" references to one file share an object. A built-in texture a.png
    // has the key "\na.png\nTexture2D", with the pack part empty.
    const std::string key = pack + "\n" + path + "\n" + std::string(AssetTypeName(wanted.type));
    std::shared_ptr<Asset> asset = Cached(key);
    if (!asset) {
        // A failed insert means this same key is still loading further up the call stack. A sprite
        // made from an image asks for the same path as a texture, but under another key, so that
        // is not taken for a cycle.
        if (!loading_.insert(key).second) throw std::invalid_argument("'" + path + "' refers back to itself");
        try {
            asset = pack.empty() ? LoadBuiltIn(path, wanted) : LoadFromPack(pack, path, wanted);
        } catch (...) {
            // Without this, a later attempt at an asset that failed to load would be reported as a
            // cycle.
            loading_.erase(key);
            throw;
        }
        loading_.erase(key);
        // Assignment rather than insert, because the key may still hold a destroyed asset that
        // must be replaced.
        assets_[key] = asset;
    }
    // Runs for cached assets too, since the key does not tell data asset types apart. A type name
    // is set only together with AssetType::DataAsset, which is what makes the static_cast valid.
    if (!wanted.dataType.empty()) {
        const std::string_view held = static_cast<const DataAsset&>(*asset).DataTypeName();
        if (held != wanted.dataType) {
            throw std::invalid_argument("'" + path + "' holds a " + std::string(held) + ", not a " + wanted.dataType);
        }
    }
    return asset;
}

// A destroyed asset counts as absent, so the next reference to it loads a new object.
std::shared_ptr<Asset> AssetTable::Cached(const std::string& key) const {
    auto found = assets_.find(key);
    if (found == assets_.end() || found->second->IsDestroyed()) return nullptr;
    return found->second;
}

std::shared_ptr<Asset> AssetTable::LoadBuiltIn(const std::string& path, const Wanted& wanted) {
    const auto file = Resources::Find(path);
    if (!file) throw std::invalid_argument("no built-in resource '" + path + "'");
    const std::string name = file->stem().string();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(*file);
    } catch (const std::runtime_error& error) {
        // File errors are turned into the exception type that Resolve promises its callers.
        throw std::invalid_argument(error.what());
    }
    // Names inside a description go back through Resolve without a pack, so they are paths of
    // built-in resources, share the cached objects and take part in the cycle check. Each lookup
    // asks for an exact kind, which the static casts rely on.
    auto described = [&](AssetType type) {
        AssetLookups lookups;
        lookups.texture = [this](const std::string& texture) {
            return std::static_pointer_cast<Texture2D>(Resolve(Json{{"asset", texture}}, AssetTypeName(AssetType::Texture2D)));
        };
        lookups.sprite = [this](const std::string& sprite) {
            return std::static_pointer_cast<Sprite>(Resolve(Json{{"asset", sprite}}, AssetTypeName(AssetType::Sprite)));
        };
        lookups.bytes = [this](const std::string& text) {
            return std::static_pointer_cast<TextAsset>(Resolve(Json{{"asset", text}}, AssetTypeName(AssetType::TextAsset)))
                ->bytes();
        };
        try {
            return BuildDescribedAsset(type, name, ResourcePack::CheckPayload(type, bytes), lookups);
        } catch (const ResourcePack::FormatError& error) {
            throw std::invalid_argument("built-in resource '" + path + "': " + error.what());
        }
    };
    switch (wanted.type) {
        case AssetType::TextAsset:
            return std::make_shared<TextAsset>(name, std::move(bytes));
        case AssetType::Texture2D:
            return DecodeImage(name, bytes);
        case AssetType::Sprite:
            if (IsImagePath(path)) {
                // The texture comes from Resolve instead of being decoded here, so the sprite and
                // a direct reference to the image share one Texture2D.
                auto texture = std::static_pointer_cast<Texture2D>(Resolve(Json{{"asset", path}}, AssetTypeName(AssetType::Texture2D)));
                // Computed before the texture pointer is moved into the sprite. A 64 by 32 image
                // gives the rectangle 0, 0, 64, 32.
                const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
                return std::make_shared<Sprite>(name, std::move(texture), whole, Vector2{0.5f, 0.5f}, 100.0f);
            }
            return described(AssetType::Sprite);
        case AssetType::SpriteAtlas:
        case AssetType::Material:
        case AssetType::Font:
        case AssetType::Prefab:
            return described(wanted.type);
        case AssetType::DataAsset:
            return LoadDataAsset(Text(bytes), name);
        // Resolve replaces Object with a concrete kind before loading, and ParseKind refuses the
        // other two, so these cases only complete the switch.
        case AssetType::Object:
        case AssetType::AssetBundleManifest:
        case AssetType::Scene:
            break;
    }
    throw std::invalid_argument(std::string(AssetTypeName(wanted.type)) + " is not a kind of built-in resource");
}

// Images are told by their extension alone, without reading them, so a damaged .png still counts
// as a Texture2D and fails later, in DecodeImage. Other files are judged by their content.
AssetType AssetTable::BuiltInKind(const std::string& path) {
    const auto file = Resources::Find(path);
    if (!file) throw std::invalid_argument("no built-in resource '" + path + "'");
    if (IsImagePath(path)) return AssetType::Texture2D;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(*file);
    } catch (const std::runtime_error& error) {
        throw std::invalid_argument(error.what());
    }
    return DescribesDataAsset(Text(bytes)) ? AssetType::DataAsset : AssetType::TextAsset;
}

// The entry has to be loaded to learn its kind. A text entry whose JSON names a registered data
// asset type is reported as DataAsset, so it gets the same key as a reference that asks for a data
// asset.
AssetType AssetTable::PackKind(const std::string& pack, const std::string& name) {
    std::shared_ptr<Asset> asset = FindPack(pack)->LoadAsset(name, AssetType::Object);
    if (!asset) throw std::invalid_argument("pack '" + pack + "' has no asset '" + name + "'");
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    return text && DescribesDataAsset(text->text()) ? AssetType::DataAsset : asset->GetAssetType();
}

std::shared_ptr<AssetBundle> AssetTable::FindPack(const std::string& pack) {
    for (const auto& loaded : AssetBundle::GetAllLoadedAssetBundles()) {
        if (loaded->name() == pack) return loaded;
    }
    throw std::invalid_argument("pack '" + pack + "' is not loaded");
}

std::shared_ptr<Asset> AssetTable::LoadFromPack(const std::string& pack, const std::string& name, const Wanted& wanted) {
    std::shared_ptr<AssetBundle> bundle = FindPack(pack);
    // Packs have no tag for data assets, so the entry is fetched as text and parsed here. The
    // table keeps the resulting object, which is how later references meet the same one.
    if (wanted.type == AssetType::DataAsset) {
        auto text = std::static_pointer_cast<TextAsset>(bundle->LoadAsset(name, AssetType::TextAsset));
        if (!text) throw std::invalid_argument("pack '" + pack + "' has no text entry '" + name + "'");
        return LoadDataAsset(text->text(), text->GetName());
    }
    std::shared_ptr<Asset> asset = bundle->LoadAsset(name, wanted.type);
    if (!asset) {
        throw std::invalid_argument("pack '" + pack + "' has no " + std::string(AssetTypeName(wanted.type)) + " '" + name + "'");
    }
    return asset;
}

std::shared_ptr<Asset> AssetTable::LoadDataAsset(const std::string& text, const std::string& name) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // A parse error is not a std::invalid_argument, so it is converted here.
        throw std::invalid_argument("data asset '" + name + "' is not valid JSON: " + error.what());
    }
    try {
        // The resolver is a temporary that lives until Load returns, long enough for setting the
        // fields. A failure in a nested data asset gathers the name of each asset on its way out.
        return DataAssetRegistry::Load(document, name, TableResolver(*this));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("data asset '" + name + "': " + error.what());
    }
}

}  // namespace engine
