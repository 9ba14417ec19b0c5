#pragma once
// The manager that loads resource packs for scripts and native components and keeps every loaded
// pack with a count of its users (docs/resource-manager.md). A script's pack name becomes
// "Res/" + name, then a logical name (lower-cased, ending with AppConst::ExtName) and a stored
// name (through AppConst::path2md5_Map): the file name in the data folder, the key of every
// table here and the key that unscrambles the pack when AppConst::usexor is on.
//
// Synchronous loads read and build a pack and its dependencies at once; asynchronous ones run as
// routines on this component and answer their callbacks once the pack and all its dependencies
// are ready, in the order they were asked. Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"
#include "platform/lua/Table.h"
#include "src/components/records/AssetLoadRequest.h"

namespace AppFramework {

class ResourceManager : public engine::Behaviour {
public:
    using Assets = components::AssetLoadRequest::Assets;
    using AssetCallback = components::AssetLoadRequest::Callback;
    using AssetRequest = components::AssetLoadRequest;

    // A stored name as the manager keeps it, with what it knows under that name (below).
    struct PackName;
    using Name = PackName*;
    // A set of kept names without a node per entry: a long closure fills these by the thousand.
    class NameSet {
    public:
        bool insert(Name name);  // false when it was there
        bool erase(Name name);   // false when it was not
        bool empty() const { return size_ == 0; }
        std::size_t size() const { return size_; }
        void reserve(std::size_t count);

    private:
        std::size_t Home(Name name) const;
        void Rehash(std::size_t slots);
        std::vector<Name> slots_;  // null where free; a power of two long, at most half full
        std::size_t size_ = 0;
    };
    // The stored names one request has reached already; each is counted once per request.
    using Reached = NameSet;
    // The names one unload by name has reached already.
    using Visited = std::unordered_set<std::string>;

    // One per stored pack name requested and not yet unloaded.
    struct PackRecord {
        std::shared_ptr<engine::AssetBundle> pack;  // null while building, when missing or not a pack
        std::int32_t refCount = 0;
        bool present = true;    // false once the bytes were found nowhere
        bool building = false;  // an asynchronous build is under way
    };

    // The asset type of a name the type table does not give: any asset.
    static constexpr engine::AssetType DefaultAssetType = engine::AssetType::Object;

    // The manager recorded at creation; absent before it and after its destruction.
    static inline engine::Ref<ResourceManager> Instanse;

    // The dependency graph and list of every pack. Scripts set it (usually from the asset
    // "AssetBundleManifest" of the pack AppConst::Dependence_file); until then packs load
    // without dependencies and names without "/" do not resolve. A destroyed manifest counts
    // as none.
    std::shared_ptr<engine::AssetBundleManifest> assetBundleManifest;

    // ---- Asset loading for scripts and native components. `pack` is the name as the script
    // knows it, without "Res/".

    // The assets named (lower-cased), in order, null where the pack holds none; every asset for
    // an empty list (none for a scenes-only pack). Nothing when the pack does not load.
    std::optional<Assets> LoadAsset(const std::string& pack, const std::vector<std::string>& names);
    std::optional<Assets> LoadAssetWithTypes(const std::string& pack, const std::vector<std::string>& names,
                                             const lua::Table& assetTypes);
    // Every asset, also of a scenes-only pack (the pack reports that it has none).
    std::optional<Assets> LoadAllAssets(const std::string& pack);
    // Asynchronous: `callback` gets the assets (asked for by their names as given) as one array,
    // on a later frame when assets have to be loaded, before the call returns for a pack already
    // known to be missing. A missing pack, or one whose bytes form no pack, answers with an
    // empty array. Needs the manager's object active.
    void LoadAsset(const std::string& pack, const std::vector<std::string>& names, AssetCallback callback,
                   const lua::Table& assetTypes = {});
    // The same, calling the function with one argument per asset and releasing it afterwards.
    void LoadAsset(const std::string& pack, const std::vector<std::string>& names, const lua::Function& luaFunc);

    // Through Instanse: the asset named by `assetFileName` up to its first "." (the whole name
    // when it has none), or by the pack's file name without folders and extension; null when
    // the pack or asset is missing. std::logic_error without an instance.
    static std::shared_ptr<engine::Asset> StaticLoadAsset(const std::string& pack,
                                                          const std::optional<std::string>& assetFileName);
    static std::optional<Assets> StaticLoadAllAssets(const std::string& pack);

    // Releases one reference of the pack and of each pack it was loaded with; returns the
    // logical names of the packs whose count reached 0 and that were unloaded, the pack first.
    // Drops the pack's unanswered asynchronous requests whatever its count.
    std::vector<std::string> UnloadAssetBundleByName(const std::string& pack, bool unloadObjects = true);
    // Unloads every pack, whatever its count. Unanswered asynchronous requests stay queued.
    void UnloadAllLoadedAssetBundles(bool unloadObjects = true);
    // Frees every asset that nothing references; no pack or count changes.
    static void UnloadUnusedAssets();

    // ---- Pack level.

    // The stored name of a requested name ("Res/" + Dependence_file is taken unchanged, other
    // names are lower-cased and given ExtName; a name without "/" is looked up by file name in
    // the manifest). Nothing, with "GetRealAssetPath Error:>>" + name on the error log, when it
    // does not resolve. A name missing from a set path map is std::out_of_range.
    std::optional<std::string> GetRealAssetPath(const std::string& requested) const;
    // Through path2md5_Map / md52path_Map; the name itself when the map is not set.
    static std::string MapPathToMd5(const std::string& logicalName);
    static std::string MapMd5ToPath(const std::string& storedName);

    // Counts one reference of the pack and of each pack of its dependency closure, once each per
    // request (loadingRes is the request's visited list), loads the dependencies first and
    // returns the pack: null when the pack was visited already, is missing or is not a pack.
    // `nested`: reached as a dependency of another pack of the same request.
    std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& abName, Reached& loadingRes,
                                                         bool nested = false);
    // Queues the request under the stored name and starts the routines that load the pack and
    // its dependencies; the answer comes from the delivery once all of them are ready.
    void LoadAssetAsync(const std::string& requested, const std::vector<std::string>& names, AssetCallback callback,
                        const lua::Table& assetTypes, const lua::Function& luaFunc);
    // The unload worker: `name` gets the "res/" prefix when addPrefix; visited and unloaded are
    // the request's lists.
    void UnloadAssetBundleByName(const std::string& name, bool addPrefix, Visited& visited,
                                 std::vector<std::string>& unloaded, bool unloadObjects);

    // ---- What the manager holds, by stored name.
    const PackRecord* GetPackRecord(const std::string& abName) const;
    std::vector<std::string> LoadedPackNames() const;
    // The dependencies recorded for a pack when it was loaded (empty when none).
    std::vector<std::string> GetRecordedDependencies(const std::string& abName) const;
    std::size_t PendingRequestCount(const std::string& abName) const;

    void Awake() override;
    void OnDestroy() override;

private:
    using Names = std::vector<Name>;
    using Closure = std::shared_ptr<const Names>;
    using Record = std::shared_ptr<PackRecord>;

    // The packs to deliver once a pack is ready, in the order they started waiting (their
    // answers come in that order), with an index so a long closure adds each in constant time.
    struct Waiters {
        Names order;
        NameSet index;
        void Add(Name name) {
            if (index.insert(name)) order.push_back(name);
        }
    };

public:
    // Kept once, for the manager's life, so the lists a long closure fills hold addresses
    // instead of copies, and a walk finds a pack's record and lists without a lookup.
    struct PackName {
        std::string text;
        Record record;       // the pack's entry of the manager's table; null while it has none
        Names dependencies;  // as recorded when it was loaded, free of repeats and of itself
        Closure stored;      // StoredDependencies, when storedIn is the cache's generation
        std::uint64_t storedIn = 0;
        std::uint64_t recordedIn = 0;  // dependencies hold all of `stored` in this generation
        std::uint64_t mark = 0;        // scratch of one list operation, which runs no foreign code
        // Asynchronous path: what its delivery still waits for, itself included, while
        // `waiting` (only its emptiness is ever seen); and who waits for it.
        bool waiting = false;
        NameSet waitingFor;
        Waiters waiters;
        std::vector<std::shared_ptr<AssetRequest>> pendingRequests;  // unanswered, in order asked
    };

private:
    Name Intern(const std::string& text);
    Name FindName(const std::string& text) const;  // null for a name never met
    static void StopWaiting(PackName& name);
    std::shared_ptr<engine::AssetBundle> LoadAssetBundle(Name abName, Reached& loadingRes, bool nested);

    const engine::AssetBundleManifest* Manifest() const;
    // The stored names of the manifest's whole dependency list of a pack, worked out once per
    // manifest and path maps: a load asks for it at every level. Shared between the kept name
    // and the walks that go through it.
    Closure StoredDependencies(Name abName);
    std::shared_ptr<PackRecord> FindRecord(const std::string& abName) const;
    void LoadDependencies(Name abName, Reached& loadingRes);
    // Whether a walk that reaches a pack as a dependency would meet only packs it met already.
    bool NestedWalksRepeat() const;
    // Records every entry of the pack's stored dependency list under it.
    void RecordDependencies(Name abName, const Names& stored);

    void LoadAssetBundleAsync(Name self, const std::shared_ptr<Reached>& loadingRes,
                              bool nested = false);
    engine::Routine CreateAssetBundleAsync(std::string abName);
    // Counts one more request of a pack that has a record, answering its waiters when it is
    // ready or missing; false when its bytes formed no pack and it must be built again.
    bool CountRecorded(Name abName, PackRecord& record);
    void OnAssetBundleLoaded(const std::string& abName);
    void OnAssetBundleLoaded(Name abName);
    engine::Routine DeliverAssetsAsync(std::string abName);
    // Whether DeliverAssetsAsync would get past its first checks now.
    bool DeliveryCanProceed(Name abName) const;
    // Whether StartCoroutine would start a routine now, and how a routine's failure is logged.
    bool RoutinesCanStart() const;
    std::string RoutineWhere() const;
    // Calls the request's callbacks with the result, each guarded: an error is logged and the
    // next callback and the next request still run.
    void Answer(AssetRequest& request, const Assets& result, const std::string& abName);

    std::optional<Assets> LoadSync(const std::string& pack, const std::vector<std::string>& names,
                                   const lua::Table& assetTypes, bool all);

    // Packs whose order is seen (unload order, LoadedPackNames); lookups go through the records
    // the kept names hold, the same ones, since a request looks up every pack of its closure.
    std::map<std::string, Record> loadedPacks;

    struct DependencyCache {
        // Weak owners, not addresses: a new manifest or map may take a freed one's memory.
        std::weak_ptr<const void> manifest;
        std::weak_ptr<const void> path2md5;
        std::weak_ptr<const void> md52path;
        std::vector<Name> byIndex;  // the stored name of each manifest position, once mapped
        std::uint64_t generation = 1;        // of the kept names' `stored`
        std::uint64_t recordGeneration = 1;  // of their `recordedIn`; everything unloaded starts anew
    };
    DependencyCache dependencyCache_;
    // Unloads by name so far, per pack: a delivery under way drops what it has not answered yet
    // once its pack is unloaded by name, as the queued requests are dropped.
    std::unordered_map<std::string, std::uint64_t> unloadsByName;

    std::deque<PackName> names_;  // never shrinks: the tables above hold its addresses
    std::unordered_map<std::string_view, Name> nameIndex_;
    std::uint64_t lastMark_ = 0;
};

}  // namespace AppFramework
