/*
 * Loads packs from bytes, builds their assets on demand and decides when those assets are
 * released. Open parses a pack and enters it in a process-wide list, which owns it until Unload.
 * Each pack entry has one slot in `loaded_`, filled by LoadEntry, so repeated loads and assets
 * that refer to each other share one object. Unload either destroys these objects or moves them to
 * the orphan list, and DestroyUnusedAssets later frees whatever only a slot or that list still
 * holds.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "platform/engine/assets/AssetDescription.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> loaded;
    return loaded;
}

// How many loaded packs go by each name, so a load checks its name without a pass over the
// list (a game loads its packs by the hundred).
std::unordered_map<std::string, int>& LoadedNames() {
    static std::unordered_map<std::string, int> names;
    return names;
}

// Entries are erased at 0, so being in the map means that at least one loaded pack has the name. A
// count is needed because SetName can give two packs one name: after one of them is unloaded the
// count falls from 2 to 1 and the name is still taken.
void CountName(const std::string& name, int change) {
    auto& names = LoadedNames();
    if ((names[name] += change) <= 0) names.erase(name);
}

// Assets of packs unloaded without their objects: still alive with their holders, and
// still the asset system's to free once nobody else holds them.
std::vector<std::shared_ptr<Asset>>& Orphans() {
    static std::vector<std::shared_ptr<Asset>> orphans;
    return orphans;
}

AssetBundle::ErrorLog& Log() {
    static AssetBundle::ErrorLog log;
    return log;
}

}  // namespace

// The base is initialised before the members, so the name is read before `pack` is moved from.
// Slot i of `loaded_` belongs to entry i of the pack.
AssetBundle::AssetBundle(ResourcePack pack) : Object(pack.name()), pack_(std::move(pack)) {
    loaded_.resize(pack_.entries().size());
}

AssetBundle::~AssetBundle() = default;

void AssetBundle::SetName(std::string name) {
    // Only packs in the list are counted. The counts must change first, while GetName still gives
    // the old name and `name` has not been moved away.
    if (listed_) {
        CountName(GetName(), -1);
        CountName(name, 1);
    }
    Object::SetName(std::move(name));
}

// The previous log is returned so that a caller can put it back; an empty one sends errors to the
// console.
AssetBundle::ErrorLog AssetBundle::SetErrorLog(ErrorLog log) {
    ErrorLog previous = std::move(Log());
    Log() = std::move(log);
    return previous;
}

void AssetBundle::ReportError(std::string_view message) {
    if (Log())
        Log()(message);
    else
        Console::LogError(message);
}

// Failures are reported and also written to `error` when it is given; success clears it. The name
// check has to follow the parse, because the name comes from the pack itself, and a refused pack
// never reaches the list.
template <class Bytes>
std::shared_ptr<AssetBundle> AssetBundle::Open(Bytes bytes, std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<AssetBundle> {
        ReportError(message);
        if (error) *error = message;
        return nullptr;
    };
    ResourcePack pack;
    try {
        pack = ResourcePack::Parse(std::move(bytes));
    } catch (const ResourcePack::FormatError& e) {
        return fail(std::string("AssetBundle: cannot load from memory: ") + e.what());
    }
    if (LoadedNames().contains(pack.name()))
        return fail("AssetBundle: cannot load pack '" + pack.name() +
                    "': a pack of that name is already loaded; unload it first");
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle(std::move(pack)));
    Loaded().push_back(bundle);
    bundle->listed_ = true;
    CountName(bundle->name(), 1);
    if (error) error->clear();
    return bundle;
}

// The template's body is in this source file, so the two byte holders it serves are instantiated
// here.
template std::shared_ptr<AssetBundle> AssetBundle::Open(std::vector<std::uint8_t>, std::string*);
template std::shared_ptr<AssetBundle> AssetBundle::Open(ByteBuffer, std::string*);

// Copies the bytes, so the caller's buffer need not outlive the call; the overload below takes
// over the vector instead.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes, std::string* error) {
    return Open(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t>&& bytes, std::string* error) {
    return Open(std::move(bytes), error);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes) {
    return AssetBundleCreateRequest::Begin(std::move(bytes));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromBuffer(ByteBuffer&& bytes, std::string* error) {
    return Open(std::move(bytes), error);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromBufferAsync(ByteBuffer bytes) {
    return AssetBundleCreateRequest::Begin(std::move(bytes));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // A copy, because each Unload erases its pack from the list and would invalidate a loop over
    // it.
    const auto bundles = Loaded();
    for (const auto& bundle : bundles) bundle->Unload(unloadAllObjects);
}

void AssetBundle::CheckLoaded(const char* what) const {
    if (IsDestroyed()) throw std::logic_error(std::string("AssetBundle.") + what + ": the pack was unloaded");
}

std::shared_ptr<Asset> AssetBundle::BuildEntry(const ResourcePack::Entry& entry) {
    const std::string name = ResourcePack::ObjectName(entry.path);
    const Json& json = entry.json;
    auto payload = pack_.Payload(entry);
    switch (entry.type) {
        case AssetType::TextAsset:
            // The text refers to its part of the pack's shared bytes instead of copying it, which
            // is why LoadEntry and Unload call TakeOwnBytes before letting go of a text that
            // others may hold.
            return std::make_shared<TextAsset>(name, pack_.SharedBytes(), payload);
        case AssetType::Texture2D: {
            auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false, name);
            std::string reason;
            if (!texture->LoadImage(payload, &reason)) throw std::runtime_error("the image does not decode: " + reason);
            return texture;
        }
        case AssetType::Sprite:
        case AssetType::SpriteAtlas:
        case AssetType::Material:
        case AssetType::Font:
        case AssetType::Prefab: {
            AssetLookups lookups;
            // References go through LoadEntry, so a texture used by two sprites is built once and
            // is the same object that LoadAsset returns. A failure in a referenced entry also
            // fails the asset that needs it.
            lookups.texture = [this](const std::string& texture) {
                return std::static_pointer_cast<Texture2D>(LoadEntry(*pack_.Find(texture, AssetType::Texture2D)));
            };
            lookups.sprite = [this](const std::string& sprite) {
                return std::static_pointer_cast<Sprite>(LoadEntry(*pack_.Find(sprite, AssetType::Sprite)));
            };
            // Copies the raw payload, without building a TextAsset or filling its slot.
            lookups.bytes = [this](const std::string& text) {
                const auto bytes = pack_.Payload(*pack_.Find(text, AssetType::TextAsset));
                return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
            };
            return BuildDescribedAsset(entry.type, name, json, lookups);
        }
        case AssetType::AssetBundleManifest:
            return std::make_shared<AssetBundleManifest>(AssetBundleManifest::FromJson(json));
        case AssetType::Object:
        case AssetType::Scene:
        case AssetType::DataAsset:
            break;
    }
    throw std::logic_error("AssetBundle: entry kind " + std::string(AssetTypeName(entry.type)) + " is not an asset");
}

// Returns the cached asset, or builds it when the slot is empty or its asset has been destroyed.
// If the build throws, the slot stays as it was and the next request tries again.
std::shared_ptr<Asset> AssetBundle::LoadEntry(const ResourcePack::Entry& entry) {
    auto& slot = loaded_[pack_.IndexOf(entry)];
    if (!slot || slot->IsDestroyed()) {
        if (slot && entry.type == AssetType::TextAsset) std::static_pointer_cast<TextAsset>(slot)->TakeOwnBytes();
        try {
            slot = BuildEntry(entry);
        } catch (const std::invalid_argument& e) {
            // std::invalid_argument is a logic_error, which TryLoadEntry does not catch; rethrown
            // as a runtime_error, bad entry data becomes a reported error and a null result.
            throw std::runtime_error(std::string(e.what()));
        }
    }
    return slot;
}

// Only runtime errors, meaning entries that cannot be built, turn into null; a logic_error still
// reaches the caller.
std::shared_ptr<Asset> AssetBundle::TryLoadEntry(const ResourcePack::Entry& entry) {
    try {
        return LoadEntry(entry);
    } catch (const std::runtime_error& e) {
        ReportError("AssetBundle '" + name() + "': cannot build " + std::string(AssetTypeName(entry.type)) + " '" +
                    entry.path + "': " + e.what());
        return nullptr;
    }
}

// Misuse throws: an unloaded pack, an empty name or a request for a scene. A name that is not
// found gives null without a report, while a failed build gives null with one.
std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetType type) {
    CheckLoaded("LoadAsset");
    if (name.empty()) throw std::invalid_argument("AssetBundle.LoadAsset: the asset name is empty");
    if (type == AssetType::Scene) throw std::invalid_argument("AssetBundle.LoadAsset: scenes are not assets");
    if (isStreamedSceneAssetBundle()) {
        ReportError("AssetBundle '" + this->name() + "': cannot load assets from a scenes-only pack");
        return nullptr;
    }
    const ResourcePack::Entry* entry = pack_.Find(name, type);
    return entry ? TryLoadEntry(*entry) : nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(AssetType type) {
    CheckLoaded("LoadAllAssets");
    if (type == AssetType::Scene) throw std::invalid_argument("AssetBundle.LoadAllAssets: scenes are not assets");
    std::vector<std::shared_ptr<Asset>> assets;
    if (isStreamedSceneAssetBundle()) {
        ReportError("AssetBundle '" + name() + "': cannot load assets from a scenes-only pack");
        return assets;
    }
    for (const auto& entry : pack_.entries())
        if (type == AssetType::Object || entry.type == type)
            if (auto asset = TryLoadEntry(entry)) assets.push_back(std::move(asset));
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetType type) {
    CheckLoaded("LoadAssetAsync");
    if (name.empty()) throw std::invalid_argument("AssetBundle.LoadAssetAsync: the asset name is empty");
    // The request is given a shared_ptr to this pack. The last argument tells a request for one
    // asset (false) from one for all (true).
    return AssetBundleRequest::Begin(shared_from_this(), std::string(name), type, false);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(AssetType type) {
    CheckLoaded("LoadAllAssetsAsync");
    return AssetBundleRequest::Begin(shared_from_this(), {}, type, true);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : pack_.entries()) {
        if (entry.type == AssetType::Scene) continue;
        std::string lower = AsciiLower(entry.path);
        // Entries of different types can share a path, and paths may differ only in case; each
        // lower-case name is listed once, at its first place in pack order.
        if (std::find(names.begin(), names.end(), lower) == names.end()) names.push_back(std::move(lower));
    }
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : pack_.entries())
        if (entry.type == AssetType::Scene) paths.push_back(entry.path);
    return paths;
}

bool AssetBundle::Contains(std::string_view name) const {
    return pack_.Find(name, AssetType::Object) || pack_.Find(name, AssetType::Scene);
}

std::optional<nlohmann::ordered_json> AssetBundle::GetSceneJson(std::string_view name) const {
    const ResourcePack::Entry* entry = pack_.Find(name, AssetType::Scene);
    if (!entry) return std::nullopt;
    // Returned as a copy, so the scene's data stays usable after the pack is unloaded.
    return entry->json;
}

// When several packs have a scene of that name, the one loaded first wins.
std::shared_ptr<AssetBundle> AssetBundle::FindBundleWithScene(std::string_view name) {
    for (const auto& bundle : Loaded())
        if (bundle->pack_.Find(name, AssetType::Scene)) return bundle;
    return nullptr;
}

// A second call does nothing. The pack's entries are read inside the loop, so `pack_` can be
// replaced only after it.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (IsDestroyed()) return;
    auto& loaded = Loaded();
    // Keep this pack alive until the end of the call, even if the list held the last owner.
    std::shared_ptr<AssetBundle> keep;
    if (auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& b) { return b.get() == this; });
        it != loaded.end()) {
        keep = *it;
        loaded.erase(it);
        listed_ = false;
        CountName(name(), -1);
    }
    for (std::size_t i = 0; i < loaded_.size(); ++i) {
        auto& asset = loaded_[i];
        if (!asset) continue;
        // Text that outlives the pack stops viewing the pack's bytes, which go now as before.
        if (pack_.entries()[i].type == AssetType::TextAsset && asset.use_count() > 1)
            std::static_pointer_cast<TextAsset>(asset)->TakeOwnBytes();
        if (unloadAllLoadedObjects)
            asset->DestroyAsset();
        else if (!asset->IsDestroyed())
            Orphans().push_back(asset);
        asset.reset();
    }
    pack_ = ResourcePack();
    loaded_.clear();
    MarkDestroyed();
}

std::size_t AssetBundle::DestroyUnusedAssets() {
    std::size_t freed = 0;
    // Repeats until a pass frees nothing, because freeing one asset may drop the last outside
    // reference to another. If A in slot 0 is held only by its slot and by B in slot 1, the first
    // pass frees B, the second frees A, the third finds nothing, and the result is 2.
    for (bool again = true; again;) {
        again = false;
        auto release = [&](std::shared_ptr<Asset>& asset) {
            if (!asset) return;
            if (asset->IsDestroyed()) {
                asset.reset();
                return;
            }
            // A count of 1 means that only this slot or orphan entry holds the asset. An emptied
            // slot is not final: the next load of that entry builds it again.
            if (asset.use_count() != 1) return;
            asset->DestroyAsset();
            asset.reset();
            ++freed;
            again = true;
        };
        for (const auto& bundle : Loaded())
            for (auto& asset : bundle->loaded_) release(asset);
        auto& orphans = Orphans();
        for (auto& asset : orphans) release(asset);
        // Removed after the loop over the orphans, since release only empties entries.
        orphans.erase(std::remove(orphans.begin(), orphans.end(), nullptr), orphans.end());
    }
    return freed;
}

}  // namespace engine
