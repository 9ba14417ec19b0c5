#pragma once
// A resource pack loaded from memory (format: docs/resource-pack-format.md; behaviour:
// docs/assets.md). Loaded packs stay listed until they are unloaded; two packs of the same
// name cannot be loaded at once. Asset objects are made on first request and shared by later
// requests; unloading with its objects destroys them, unloading without leaves them to their
// holders. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/AssetType.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/assets/ResourcePack.h"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle : public Object, public std::enable_shared_from_this<AssetBundle> {
public:
    using ErrorLog = std::function<void(std::string_view)>;

    ~AssetBundle() override;

    // The pack, or null when the bytes are not a pack or a pack of that name is already
    // loaded. The reason goes to the error log and, when given, into *error.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                       std::string* error = nullptr);
    // The same, taking over bytes the caller no longer needs instead of copying them.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t>&& bytes,
                                                       std::string* error = nullptr);
    // The same, during the first AssetOperation::PollAll after this call.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes);
    // Both, for bytes a file read put in a buffer that was never zeroed (ReadRegularFile).
    static std::shared_ptr<AssetBundle> LoadFromBuffer(ByteBuffer&& bytes, std::string* error = nullptr);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromBufferAsync(ByteBuffer bytes);

    // In load order.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // Where failures (bad bytes, a second pack of one name, assets that do not build) are
    // reported. Returns the previous log; an empty one restores the default, the engine
    // console's error lines.
    static ErrorLog SetErrorLog(ErrorLog log);
    static void ReportError(std::string_view message);

    const std::string& name() const { return GetName(); }
    // A loaded pack renamed keeps its new name taken: no second pack loads under it.
    void SetName(std::string name) override;
    bool isStreamedSceneAssetBundle() const { return pack_.scenesOnly(); }
    bool isLoaded() const { return !IsDestroyed(); }

    // Names follow the lookup rule of ResourcePack::NameMatches (whole path, file name, file
    // name without its last extension or up to its first "."; ASCII case ignored). The first
    // entry in pack order of a kind answering `type` wins. Null for a name the pack does not
    // hold, for a scenes-only pack (an error is reported) and for an asset that does not build
    // (reported). An empty name throws std::invalid_argument; using an unloaded pack throws
    // std::logic_error.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetType type = AssetType::Object);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<T>(LoadAsset(name, T::staticType));
    }
    // Every asset of a kind answering `type`, in pack order (a texture and the sprite cut from
    // it are two assets). Empty, with an error reported, for a scenes-only pack.
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(AssetType type = AssetType::Object);
    // The same, during the first AssetOperation::PollAll after this call; a pack unloaded by
    // then gives null and an empty list.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, AssetType type = AssetType::Object);
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(AssetType type = AssetType::Object);

    // Lower-cased stored paths of the assets, in pack order, each once. Empty for a scenes-only pack.
    std::vector<std::string> GetAllAssetNames() const;
    // Stored paths of the scenes of a scenes-only pack, as written.
    std::vector<std::string> GetAllScenePaths() const;
    // Whether an asset or scene answers the name.
    bool Contains(std::string_view name) const;
    // The scene-format JSON of the scene that answers the name, or nothing.
    std::optional<nlohmann::ordered_json> GetSceneJson(std::string_view name) const;
    // The first loaded pack holding a scene that answers the name, or null.
    static std::shared_ptr<AssetBundle> FindBundleWithScene(std::string_view name);

    // Takes the pack off the loaded list and frees its bytes; afterwards the pack reads as
    // destroyed. With unloadAllLoadedObjects, every asset made from it is destroyed (Refs to
    // it read absent); without, they stay with their holders until the last one lets go, or
    // until Resources::UnloadUnusedAssets finds them unused. Idempotent.
    void Unload(bool unloadAllLoadedObjects);

    // Destroys and lets go of every asset made from a pack (loaded or unloaded without its
    // objects) that nothing but the asset system holds: a shared_ptr use count of 1. A Ref
    // does not keep an asset. Runs until nothing more is freed, so a texture goes once the
    // last sprite cut from it has gone. Returns how many were freed.
    static std::size_t DestroyUnusedAssets();

private:
    friend class AssetBundleCreateRequest;

    explicit AssetBundle(ResourcePack pack);
    // Parses and lists the pack; null with the reason reported when it cannot be loaded.
    template <class Bytes>
    static std::shared_ptr<AssetBundle> Open(Bytes bytes, std::string* error);

    std::shared_ptr<Asset> BuildEntry(const ResourcePack::Entry& entry);
    std::shared_ptr<Asset> TryLoadEntry(const ResourcePack::Entry& entry);
    std::shared_ptr<Asset> LoadEntry(const ResourcePack::Entry& entry);
    void CheckLoaded(const char* what) const;

    ResourcePack pack_;
    std::vector<std::shared_ptr<Asset>> loaded_;  // by entry index
    bool listed_ = false;                         // on the loaded list
};

}  // namespace engine
