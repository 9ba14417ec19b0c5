/*
 * Loads resource packs and their dependencies, synchronously or through routines, and counts
 * references so that a pack goes away with its last user. A requested name is resolved to a stored
 * name and interned as one shared entry, which holds the pack's record, dependency list, waiters
 * and queued requests. Both kinds of load walk the dependency closure and count each pack once per
 * request; unloading walks the recorded list and takes one reference back from each pack it meets.
 * An asynchronous request is queued first, then answered once its pack and the dependencies it
 * waits for have reported in, whether or not they were found.
 */
#include "src/AppFramework/ResourceManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/assets/ResourceRequest.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/AssetTypeTable.h"
#include "src/AppFramework/Util.h"

namespace AppFramework {

namespace {

using Bytes = engine::ByteBuffer;

constexpr std::string_view kBytesEnding = ".bytes";

// A null map means names are stored unmapped, so the key comes back as it is. With a map present,
// a key it lacks throws instead of passing through, and that exception leaves the public load and
// unload calls too.
std::string MapThrough(const std::shared_ptr<AppConst::PathMap>& map, const char* mapName, const std::string& key) {
    if (!map) return key;
    auto it = map->find(key);
    if (it == map->end()) throw std::out_of_range(std::string(mapName) + " has no entry for '" + key + "'");
    return it->second;
}

// The built-in text resource that stands in for a pack: the stored name without its ".bytes"
// ending. Only that ending is taken off; an md5 name has none to lose.
std::string BuiltInName(const std::string& abName) {
    return abName.ends_with(kBytesEnding) ? abName.substr(0, abName.size() - kBytesEnding.size()) : abName;
}

// The caller decodes the bytes in place and then hands the buffer over to the pack loader, so it
// needs its own copy and not a view into the resource.
Bytes CopyOf(const engine::TextAsset& resource) { return Bytes(resource.view().begin(), resource.view().end()); }

void LogMissing(const std::string& abName) { engine::Console::LogError(abName + "->资源不存在"); }

void LogNotAPack(const std::string& abName) {
    engine::Console::LogError(abName + "->the bytes do not form a resource pack");
}

}  // namespace

// ---- Lifecycle

void ResourceManager::Awake() { Instanse = this; }

// Routines stop first, so none resumes while the packs are unloaded together with their objects.
// The shared pointer is cleared only if it still names this manager: a second one that woke later
// has already put itself there.
void ResourceManager::OnDestroy() {
    StopAllCoroutines();
    UnloadAllLoadedAssetBundles(true);
    if (Instanse.Get() == this) Instanse = nullptr;
}

// ---- Names

std::size_t ResourceManager::NameSet::Home(Name name) const {
    // Fibonacci hashing of the address: kept names sit a fixed stride apart.
    const auto bits = reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull;
    // The mask works as a modulo only because the slot count is a power of two: 16 at first, then
    // doubled. The high half of the product is used because the low bits of the addresses vary
    // little.
    return static_cast<std::size_t>(bits >> 32) & (slots_.size() - 1);
}

// The home slot depends on the slot count, so every kept name is placed again. No duplicate check
// is needed, since the old table held none, and size_ does not change.
void ResourceManager::NameSet::Rehash(std::size_t slots) {
    std::vector<Name> old = std::exchange(slots_, std::vector<Name>(slots, nullptr));
    for (Name name : old) {
        if (!name) continue;
        std::size_t at = Home(name);
        while (slots_[at]) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = name;
    }
}

// Keeps the table at most half full, so that each probe loop meets an empty slot and ends. Room
// for 9 names needs 18 slots, so a table of 16 grows to 32. It never shrinks.
void ResourceManager::NameSet::reserve(std::size_t count) {
    std::size_t slots = slots_.empty() ? 16 : slots_.size();
    while (slots < 2 * count) slots *= 2;
    if (slots != slots_.size()) Rehash(slots);
}

// Returns false for a name already in the set; the load walks rely on that to stop at packs they
// have met. Room is made before probing, because Home needs a table that is not empty.
bool ResourceManager::NameSet::insert(Name name) {
    reserve(size_ + 1);
    std::size_t at = Home(name);
    for (; slots_[at]; at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at] == name) return false;
    }
    slots_[at] = name;
    ++size_;
    return true;
}

// Linear probing stops at the first empty slot, so simply blanking an entry would hide those
// pushed past it. Say X and Y both have home 3 and sit in slots 3 and 4, and Z sits at its home 5.
// Erasing X moves Y to slot 3, leaves Z alone and empties slot 4.
bool ResourceManager::NameSet::erase(Name name) {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Home(name);
    for (; slots_[at] != name; at = (at + 1) & mask) {
        if (!slots_[at]) return false;
    }
    // Shift back the entries after it that it would cut off from their home slot.
    for (std::size_t next = (at + 1) & mask; slots_[next]; next = (next + 1) & mask) {
        const std::size_t home = Home(slots_[next]);
        // Both distances are taken backwards from next, with wraparound: to the entry's home and
        // to the hole. The entry moves if the hole lies on its path from home; otherwise the move
        // would put it before its home, where no probe would look.
        if (((next - home) & mask) >= ((next - at) & mask)) {
            slots_[at] = slots_[next];
            at = next;
        }
    }
    slots_[at] = nullptr;
    --size_;
    return true;
}

std::string ResourceManager::MapPathToMd5(const std::string& logicalName) {
    return MapThrough(AppConst::path2md5_Map, "path2md5_Map", logicalName);
}

std::string ResourceManager::MapMd5ToPath(const std::string& storedName) {
    return MapThrough(AppConst::md52path_Map, "md52path_Map", storedName);
}

// Null when there is no manifest or when the engine has destroyed the object behind the pointer.
// Callers then go on as if there were no dependencies to follow.
const engine::AssetBundleManifest* ResourceManager::Manifest() const {
    return assetBundleManifest && !assetBundleManifest->IsDestroyed() ? assetBundleManifest.get() : nullptr;
}

// Turns a requested name into the stored one. The dependency file is matched exactly, before
// lowercasing. Other names are lowercased and get the extension if they lack it; with a slash they
// are looked up as a path, without one the manifest is searched for the first entry with that file
// name. Only a failed search gives nullopt; a path missing from the map throws.
std::optional<std::string> ResourceManager::GetRealAssetPath(const std::string& requested) const {
    if (requested == "Res/" + AppConst::Dependence_file) return MapPathToMd5(AppConst::Dependence_file);
    std::string name = engine::Lower(requested);
    if (!name.ends_with(AppConst::ExtName)) name += AppConst::ExtName;
    if (name.find('/') != std::string::npos) return MapPathToMd5(name);
    if (const auto* manifest = Manifest()) {
        for (const std::string& entry : manifest->GetAllAssetBundles()) {
            auto slash = entry.rfind('/');
            std::string_view file = slash == std::string::npos ? std::string_view(entry) : std::string_view(entry).substr(slash + 1);
            if (file == name) return MapPathToMd5(entry);
        }
    }
    engine::Console::LogError("GetRealAssetPath Error:>>" + name);
    return std::nullopt;
}

// One entry exists per text, so names can be compared and hashed by address. Those addresses are
// kept in the index, lists and sets, so names_ must never move or drop an element while the
// manager lives.
ResourceManager::Name ResourceManager::Intern(const std::string& text) {
    if (auto it = nameIndex_.find(text); it != nameIndex_.end()) return it->second;
    Name name = &names_.emplace_back();
    name->text = text;
    nameIndex_.emplace(name->text, name);
    return name;
}

// Clearing the flag makes the next asynchronous load set up its wait list from the start.
void ResourceManager::StopWaiting(PackName& name) {
    name.waiting = false;
    name.waitingFor = {};
}

// Unlike Intern, adds nothing: null means that the text has not been interned so far.
ResourceManager::Name ResourceManager::FindName(const std::string& text) const {
    auto it = nameIndex_.find(text);
    return it == nameIndex_.end() ? nullptr : it->second;
}

// Gives the names of all packs the manifest lists as dependencies, direct or not, built once per
// pack and kept until the manifest or one of the maps is replaced. The list is shared, so a caller
// still walking it keeps it alive when a replacement resets the cache.
ResourceManager::Closure ResourceManager::StoredDependencies(Name abName) {
    static const Closure none = std::make_shared<const Names>();
    const auto* manifest = Manifest();
    if (!manifest) return none;
    DependencyCache& cache = dependencyCache_;
    // Compares owners, not addresses. The weak pointer keeps the old control block allocated, so a
    // new object that happens to land at a freed address still counts as different. Two empty
    // pointers count as the same.
    auto same = [](const std::weak_ptr<const void>& cached, const auto& current) {
        return !cached.owner_before(current) && !current.owner_before(cached);
    };
    if (!same(cache.manifest, assetBundleManifest) || !same(cache.path2md5, AppConst::path2md5_Map) ||
        !same(cache.md52path, AppConst::md52path_Map)) {
        cache.byIndex.clear();
        ++cache.generation;
        // Raised along with the cache generation so that each pack adds its new closure to its
        // recorded dependencies the next time it is loaded.
        ++cache.recordGeneration;
        for (PackName& name : names_) name.stored.reset();  // lists of the old manifest
        cache.manifest = assetBundleManifest;
        cache.path2md5 = AppConst::path2md5_Map;
        cache.md52path = AppConst::md52path_Map;
    }
    if (abName->storedIn == cache.generation) return abName->stored;
    auto stored = std::make_shared<Names>();
    // Each position maps once per manifest: a long chain's closures repeat the same packs.
    if (const auto* closure = manifest->GetAllDependencyIndexes(MapMd5ToPath(abName->text))) {
        // Slots start out null and are filled when a closure first mentions that position. The
        // resize does nothing after the first closure of a manifest.
        cache.byIndex.resize(manifest->packs().size(), nullptr);
        stored->reserve(closure->size());
        for (std::uint32_t at : *closure) {
            Name& name = cache.byIndex[at];
            if (!name) name = Intern(MapPathToMd5(manifest->packs()[at].name));
            stored->push_back(name);
        }
    }
    abName->stored = std::move(stored);
    abName->storedIn = cache.generation;
    return abName->stored;
}

std::shared_ptr<ResourceManager::PackRecord> ResourceManager::FindRecord(const std::string& abName) const {
    const Name name = FindName(abName);
    return name ? name->record : nullptr;
}


// ---- Synchronous loading

std::shared_ptr<engine::AssetBundle> ResourceManager::LoadAssetBundle(const std::string& abName,
                                                                     Reached& loadingRes, bool nested) {
    return LoadAssetBundle(Intern(abName), loadingRes, nested);
}

// Counts one reference for the pack, loads its dependencies, then the pack itself if it is not
// there yet. Null means a failed load or a pack this request has already met; the walk over
// dependencies ignores the result, so a missing dependency does not stop the pack that needs it.
// The reference is counted even if the load fails.
std::shared_ptr<engine::AssetBundle> ResourceManager::LoadAssetBundle(Name name, Reached& loadingRes, bool nested) {
    if (!loadingRes.insert(name)) return nullptr;
    const std::string& abName = name->text;
    if (!name->record) {
        name->record = std::make_shared<PackRecord>();
        loadedPacks.emplace(abName, name->record);
    }
    Record record = name->record;  // an unload on the way may let go of it
    ++record->refCount;
    // The outer request already walks the full closure, so a dependency only has to note its own
    // list here, which a later unload of it will follow.
    if (nested && NestedWalksRepeat()) {
        RecordDependencies(name, *StoredDependencies(name));
    } else {
        LoadDependencies(name, loadingRes);
    }
    if (!record->pack && record->present) {
        std::optional<Bytes> bytes = engine::ReadRegularFile(Util::DataPath() + abName);
        if (!bytes) {
            std::shared_ptr<engine::TextAsset> resource;
            try {
                resource = engine::Resources::Load(BuiltInName(abName));
            } catch (const std::invalid_argument& e) {
                engine::Console::LogError(e.what());  // a name no resource can have: found nowhere
            }
            if (resource) bytes = CopyOf(*resource);
        }
        if (!bytes) {
            // Remembered in the record, so later loads fail at once without searching again until
            // an unload drops the record. Bytes that form no pack leave present set, and the next
            // load reads them anew.
            record->present = false;
            LogMissing(abName);
            return nullptr;
        }
        // The stored name takes part in the decoding, so this must be the name the bytes were
        // found under, and it must happen before the buffer is given away.
        if (AppConst::usexor) Util::XorInPlace(*bytes, abName);
        record->pack = engine::AssetBundle::LoadFromBuffer(std::move(*bytes));
        if (!record->pack) LogNotAPack(abName);
    }
    return record->pack;
}

bool ResourceManager::NestedWalksRepeat() const {
    // A request walks the whole closure of the pack it was made for, deepest first. Without a
    // cycle the closure of a dependency met on the way was all met before it, so walking that
    // again finds every pack already counted for the request, and the walk stops there.
    const auto* manifest = Manifest();
    return manifest && !manifest->HasCycle();
}

// Merges a closure into the list that unloading follows, at most once per record generation. With
// pack A, list [B] and closure [B, C, A], A and B are marked up front, so only C is added and the
// list becomes [B, C]. A fresh mark value for each call makes the marks of earlier calls void
// without clearing them.
void ResourceManager::RecordDependencies(Name abName, const Names& stored) {
    if (abName->recordedIn == dependencyCache_.recordGeneration) return;
    abName->recordedIn = dependencyCache_.recordGeneration;
    // Never the pack itself, never a repeat, in the order first met (marks instead of a set:
    // a long chain records a long list for every pack).
    const std::uint64_t mark = ++lastMark_;
    Names& list = abName->dependencies;
    abName->mark = mark;
    for (Name dependency : list) dependency->mark = mark;
    for (Name dependency : stored) {
        if (dependency->mark == mark) continue;
        dependency->mark = mark;
        list.push_back(dependency);
    }
}

void ResourceManager::LoadDependencies(Name abName, Reached& loadingRes) {
    const Closure stored = StoredDependencies(abName);
    RecordDependencies(abName, *stored);
    for (Name dependency : *stored) LoadAssetBundle(dependency, loadingRes, true);
}

// No value means the name did not resolve or the pack did not load. An empty list is a success: a
// scene pack asked for without names has no assets to give. With names, the result has one entry
// per name in the same order; the type is looked up under the name as given, the asset under its
// lowercase form.
std::optional<ResourceManager::Assets> ResourceManager::LoadSync(const std::string& pack,
                                                                 const std::vector<std::string>& names,
                                                                 const lua::Table& assetTypes, bool all) {
    auto abName = GetRealAssetPath("Res/" + pack);
    if (!abName) return std::nullopt;
    Reached loadingRes;
    auto bundle = LoadAssetBundle(*abName, loadingRes);
    if (!bundle) return std::nullopt;
    Assets result;
    if (all) return bundle->LoadAllAssets();
    if (!names.empty()) {
        result.reserve(names.size());
        for (const std::string& name : names) {
            result.push_back(bundle->LoadAsset(engine::Lower(name), AssetTypeTable::TypeFor(assetTypes, name, DefaultAssetType)));
        }
    } else if (!bundle->isStreamedSceneAssetBundle()) {
        result = bundle->LoadAllAssets();
    }
    return result;
}

std::optional<ResourceManager::Assets> ResourceManager::LoadAsset(const std::string& pack,
                                                                  const std::vector<std::string>& names) {
    return LoadSync(pack, names, {}, false);
}

std::optional<ResourceManager::Assets> ResourceManager::LoadAssetWithTypes(const std::string& pack,
                                                                           const std::vector<std::string>& names,
                                                                           const lua::Table& assetTypes) {
    return LoadSync(pack, names, assetTypes, false);
}

std::optional<ResourceManager::Assets> ResourceManager::LoadAllAssets(const std::string& pack) {
    return LoadSync(pack, {}, {}, true);
}

// The asset name comes from the file name up to its first dot, or else from the last part of the
// pack path without its last ending: pack "ui/icon.v2.png" alone gives "icon.v2", while file name
// "icon.v2.png" gives "icon". A dot in first place is not taken as an ending in the pack path.
// Gives null if nothing was loaded.
std::shared_ptr<engine::Asset> ResourceManager::StaticLoadAsset(const std::string& pack,
                                                                const std::optional<std::string>& assetFileName) {
    ResourceManager* manager = Instanse.Get();
    if (!manager) throw std::logic_error("ResourceManager.StaticLoadAsset: there is no ResourceManager");
    std::string name;
    if (assetFileName) {
        name = assetFileName->substr(0, assetFileName->find('.'));
    } else {
        auto slash = pack.find_last_of("/\\");
        name = slash == std::string::npos ? pack : pack.substr(slash + 1);
        auto dot = name.rfind('.');
        if (dot != std::string::npos && dot != 0) name.erase(dot);
    }
    auto assets = manager->LoadAsset(pack, {name});
    return assets && !assets->empty() ? assets->front() : nullptr;
}

std::optional<ResourceManager::Assets> ResourceManager::StaticLoadAllAssets(const std::string& pack) {
    ResourceManager* manager = Instanse.Get();
    if (!manager) throw std::logic_error("ResourceManager.StaticLoadAllAssets: there is no ResourceManager");
    return manager->LoadAllAssets(pack);
}

// ---- Asynchronous loading

void ResourceManager::LoadAsset(const std::string& pack, const std::vector<std::string>& names, AssetCallback callback,
                                const lua::Table& assetTypes) {
    LoadAssetAsync("Res/" + pack, names, std::move(callback), assetTypes, {});
}

void ResourceManager::LoadAsset(const std::string& pack, const std::vector<std::string>& names,
                                const lua::Function& luaFunc) {
    LoadAssetAsync("Res/" + pack, names, {}, {}, luaFunc);
}

void ResourceManager::LoadAssetAsync(const std::string& requested, const std::vector<std::string>& names,
                                     AssetCallback callback, const lua::Table& assetTypes,
                                     const lua::Function& luaFunc) {
    // Checked first, so a request never sits queued under routines that could not start.
    if (!GetSceneObject().IsActiveInHierarchy()) {
        throw std::logic_error("ResourceManager.LoadAsset: asynchronous loads need the manager's object active");
    }
    auto request = std::make_shared<AssetRequest>();
    request->assetTypes = assetTypes;
    request->assetNames = names;
    request->callback = std::move(callback);
    request->luaCallback = luaFunc;
    auto abName = GetRealAssetPath(requested);
    if (!abName) {
        // Nothing will ever load under a name that does not resolve; answer as for a missing pack.
        Answer(*request, {}, requested);
        return;
    }
    // The request must be queued before the walk starts. If all packs are already loaded, the walk
    // itself triggers the delivery, which does not start for an empty queue.
    Intern(*abName)->pendingRequests.push_back(std::move(request));
    LoadAssetBundleAsync(Intern(*abName), std::make_shared<Reached>());
}

// Registers who waits for whom, then counts or builds the dependencies and finally the pack. If A
// needs B, A waits for {A, B} and is a waiter of both. When B reports, A still waits for itself;
// when A reports, its set is empty and its requests are delivered. The set shared by the request
// keeps each pack to one reference per request.
void ResourceManager::LoadAssetBundleAsync(Name self, const std::shared_ptr<Reached>& loadingRes, bool nested) {
    if (!loadingRes->insert(self)) return;
    const std::string& abName = self->text;
    const Closure stored = StoredDependencies(self);
    const Names& entries = *stored;
    if (!self->waiting) {
        self->waiting = true;
        NameSet& waitList = self->waitingFor;
        waitList.reserve(entries.size() + 1);
        // The pack waits for itself as well, so its requests cannot be delivered when the
        // dependencies are done but its own bytes are not.
        waitList.insert(self);
        self->waiters.Add(self);
        RecordDependencies(self, entries);
        for (Name dependency : entries) {
            waitList.insert(dependency);
            dependency->waiters.Add(self);
        }
    } else if (self->record) {
        // The waiting flag stays set after a delivery, until an unload. A later request therefore
        // only waits for the pack itself again, and the count or build below sends that report.
        self->waitingFor.insert(self);
        self->waiters.Add(self);
    }
    if (!nested || !NestedWalksRepeat()) {
        loadingRes->reserve(loadingRes->size() + entries.size());
        for (Name entry : entries) LoadAssetBundleAsync(entry, loadingRes, true);
    }
    // A pack with a record needs no build, and the routine's first step, which would run at once,
    // is all its routine would do: do it here, for a long closure has one per pack per request.
    // (Bytes that formed no pack are read again, by the routine.)
    Record record = self->record;
    if (record && (record->pack || !record->present || record->building) && RoutinesCanStart()) {
        try {
            CountRecorded(self, *record);
        } catch (const std::exception& e) {
            engine::LogFailure(RoutineWhere(), e);  // as the routine would have ended
        } catch (...) {
            engine::LogFailure(RoutineWhere(), "unknown exception");
        }
        return;
    }
    StartCoroutine(CreateAssetBundleAsync(abName));
}

// Adds the reference of one more request. True means nothing is left for the caller to do: the
// waiters were told now, or the running build will tell them. False means earlier bytes formed no
// pack, and the caller must build again with the reference already counted.
bool ResourceManager::CountRecorded(Name abName, PackRecord& record) {
    ++record.refCount;
    if (record.pack || !record.present) {
        OnAssetBundleLoaded(abName);
        return true;
    }
    return record.building;  // its builder answers everybody waiting
}

bool ResourceManager::RoutinesCanStart() const {
    return IsAttached() && !IsDestroyed() && !IsBeingDestroyed() && GetSceneObject().IsActiveInHierarchy();
}

std::string ResourceManager::RoutineWhere() const {
    return "routine of " + std::string(TypeName()) + " on '" + GetSceneObject().GetName() + "'";
}

// Finds, decodes and builds one pack, then reports to its waiters, also on failure. The name is
// taken by value because the routine lives on after its caller returns. After each wait the record
// is looked up again, since unloads and synchronous loads can run in between.
engine::Routine ResourceManager::CreateAssetBundleAsync(std::string abName) {
    Record record = FindRecord(abName);
    if (record) {
        if (CountRecorded(Intern(abName), *record)) co_return;
        // An earlier build found bytes that were no pack: try again, as a synchronous load would.
    } else {
        record = std::make_shared<PackRecord>();
        record->refCount = 1;
        loadedPacks[abName] = record;
        Intern(abName)->record = record;
    }
    // Set before the first wait, so that requests arriving during the build only add their
    // reference and do not start a second build.
    record->building = true;

    std::optional<Bytes> bytes;
    std::string failure;
    try {
        bytes = engine::ReadRegularFile(Util::DataPath() + abName);
        // The data folder comes first, then, except on Android, the content folder, and last the
        // built-in resource. An exception while reading skips the resource and ends up as the
        // logged failure.
        if (!bytes && AppHost::Current().Platform() != AppPlatform::Android) {
            bytes = engine::ReadRegularFile(Util::AppContentPath() + abName);
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!bytes && failure.empty()) {
        // A name no resource can have is found nowhere; thrown out of here it would leave the
        // record building and its waiters unanswered for good.
        std::shared_ptr<engine::ResourceRequest> resource;
        try {
            resource = engine::Resources::LoadAsync(BuiltInName(abName));
        } catch (const std::invalid_argument& e) {
            failure = e.what();
        }
        if (resource) {
            co_await *resource;
            if (resource->asset()) bytes = CopyOf(*resource->asset());
            failure = resource->error();
        }
    }
    std::shared_ptr<engine::AssetBundle> built;
    // While the resource loaded, the record may have been dropped or a synchronous load may have
    // filled it; building would then be wasted.
    if (bytes && FindRecord(abName) == record && !record->pack) {
        if (AppConst::usexor) Util::XorInPlace(*bytes, abName);
        auto create = engine::AssetBundle::LoadFromBufferAsync(std::move(*bytes));
        co_await *create;
        built = create->assetBundle();
    }
    record->building = false;

    // Unloads may have dropped this record meanwhile, and a later request may have made another.
    Record current = FindRecord(abName);
    // The pack goes to whichever record now stands under the name, even one made after this build
    // began, as long as it has no pack. The move leaves built null, so the unload below touches
    // only a pack that found no place.
    if (current && !current->pack && built) {
        current->pack = std::move(built);
        current->present = true;
    }
    if (built) built->Unload(true);  // nobody holds the pack any more
    // Only the record this routine built for is marked or logged as failed. A different record
    // that is still building has its own routine, which will report for it.
    if (current == record) {
        if (!record->pack) {
            if (!failure.empty()) engine::Console::LogError(failure);
            if (!bytes) {
                record->present = false;
                LogMissing(abName);
            } else {
                LogNotAPack(abName);
            }
        }
        OnAssetBundleLoaded(abName);
    } else if (!current || !current->building) {
        // Nobody else will tell those that wait for this name.
        OnAssetBundleLoaded(abName);
    }
}

void ResourceManager::OnAssetBundleLoaded(const std::string& abName) { OnAssetBundleLoaded(FindName(abName)); }

// Tells each waiter that this pack is done, found or not, and starts the deliveries that became
// possible. The waiters are taken out first: a delivery runs its first step at once and may
// register new ones, which belong to the next report.
void ResourceManager::OnAssetBundleLoaded(Name self) {
    if (!self) return;
    const Names notified = std::exchange(self->waiters, {}).order;
    for (Name waiter : notified) {
        if (waiter->waiting) waiter->waitingFor.erase(self);
        // A delivery that would end in its first step is not started: most waiters of a long
        // closure still wait for other packs. (One that cannot start still tries, and fails.)
        if (DeliveryCanProceed(waiter) || !RoutinesCanStart()) StartCoroutine(DeliverAssetsAsync(waiter->text));
    }
}

// Deliverable means that requests are queued, the wait was set up and nothing is left in it. The
// flag matters because an empty wait set alone could also mean that the pack was unloaded.
bool ResourceManager::DeliveryCanProceed(Name abName) const {
    return abName && !abName->pendingRequests.empty() && abName->waiting && abName->waitingFor.empty();
}

// Checks the condition again itself, then takes the whole queue, so no request is answered twice
// and requests made by a callback wait for a later delivery. Requests are served one after another
// in the order they were queued.
engine::Routine ResourceManager::DeliverAssetsAsync(std::string abName) {
    const Name name = FindName(abName);
    if (!DeliveryCanProceed(name)) co_return;
    const auto requests = std::exchange(name->pendingRequests, {});
    // A snapshot to compare with after each wait: every unload that reaches this name raises the
    // counter, so a changed value means that the remaining requests were dropped.
    const std::uint64_t unloads = unloadsByName[abName];
    // A callback may also have destroyed the manager: its routines stop, so the rest go unanswered.
    auto dropped = [&] { return IsBeingDestroyed() || IsDestroyed() || unloadsByName[abName] != unloads; };
    Record record = FindRecord(abName);
    // A pack that is missing, or whose bytes formed no pack, answers with nothing.
    std::shared_ptr<engine::AssetBundle> pack = record ? record->pack : nullptr;
    for (const auto& request : requests) {
        if (dropped()) co_return;
        Assets result;
        try {
            if (pack && !request->assetNames.empty()) {
                for (const std::string& name : request->assetNames) {
                    engine::AssetType type = AssetTypeTable::TypeFor(request->assetTypes, name, DefaultAssetType);
                    if (!pack->isLoaded() || name.empty()) {
                        // Null holds the place, so that the result at position i still belongs to
                        // the name at position i.
                        result.push_back(nullptr);
                        continue;
                    }
                    auto load = pack->LoadAssetAsync(name, type);
                    co_await *load;
                    result.push_back(load->asset());
                }
            } else if (pack && pack->isLoaded() && !pack->isStreamedSceneAssetBundle()) {
                auto load = pack->LoadAllAssetsAsync();
                co_await *load;
                result = load->allAssets();
            }
        } catch (const std::exception& e) {
            engine::Console::LogError("ResourceManager: loading assets of " + abName + " failed: " + e.what());
            continue;
        }
        // Checked again because loading the assets may have suspended the routine, and an unload
        // in that time drops this request too.
        if (dropped()) co_return;
        Answer(*request, result, abName);
    }
}

// Calls the C++ callback, then the Lua function, if they are set. Each is moved out of the request
// and cleared before the call, so it runs once at most. Their exceptions are logged here, so that
// one failing callback does not keep the other, or the requests after it, from being answered.
void ResourceManager::Answer(AssetRequest& request, const Assets& result, const std::string& abName) {
    auto report = [&](const char* which, const std::exception& e) {
        engine::LogFailure(std::string(which) + " for pack '" + abName + "'", e);
    };
    if (request.callback) {
        AssetCallback callback = std::move(request.callback);
        request.callback = nullptr;
        try {
            callback(result);
        } catch (const std::exception& e) {
            report("the asset callback", e);
        }
    }
    // Tested after the C++ callback has run, since that may have closed the Lua state.
    if (request.luaCallback.IsSet() && request.luaCallback.IsStateOpen()) {
        lua::Function function = std::move(request.luaCallback);
        request.luaCallback = {};
        try {
            function.BeginPCall();
            // Each asset becomes an argument of its own: three assets call the function with three
            // arguments, an empty result with none.
            for (const auto& asset : result) function.Push(asset);
            function.PCall(0);
            function.EndPCall();
        } catch (const std::exception& e) {
            report("LoadAsset callback", e);
        }
        function.Dispose();
    }
}

// ---- Unloading

std::vector<std::string> ResourceManager::UnloadAssetBundleByName(const std::string& pack, bool unloadObjects) {
    Visited visited;
    std::vector<std::string> unloaded;
    UnloadAssetBundleByName(pack, true, visited, unloaded, unloadObjects);
    return unloaded;
}

// The visited set limits each pack to one lost reference per call, as a load adds one per request,
// and it also ends the recursion when dependencies form a cycle. Names passed down from the
// recorded list are already full paths and get no prefix.
void ResourceManager::UnloadAssetBundleByName(const std::string& name, bool addPrefix, Visited& visited,
                                              std::vector<std::string>& unloaded, bool unloadObjects) {
    auto abName = GetRealAssetPath(addPrefix ? "res/" + name : name);
    if (!abName) return;
    const std::string a = *abName;
    if (!visited.insert(a).second) return;
    const Name kept = FindName(a);
    const bool held = kept && kept->record;
    if (held) {
        Record record = kept->record;
        if (--record->refCount <= 0) {
            unloaded.push_back(MapMd5ToPath(a));
            if (record->pack) {
                record->pack->Unload(unloadObjects);
                record->pack = nullptr;
            }
            record->refCount = 0;
            // The table and the name entry point to the same record and must let go of it
            // together, or a later load would find a record that LoadedPackNames does not list.
            loadedPacks.erase(a);
            kept->record.reset();
            StopWaiting(*kept);
        }
    }
    if (kept) kept->pendingRequests.clear();
    // Makes a delivery already under way for this name stop at its next check; clearing the queue
    // above reaches only requests that no delivery has taken yet.
    ++unloadsByName[a];
    // Only a pack that was still held releases its dependencies: a repeated unload of a pack
    // already gone must not take references that other packs hold.
    if (!held) return;
    const Names list = kept->dependencies;
    for (Name dependency : list) {
        UnloadAssetBundleByName(MapMd5ToPath(dependency->text), false, visited, unloaded, unloadObjects);
    }
}

// Drops every record whatever its count. The name entries stay, so pointers to them remain valid.
// A build that is under way when this is called finds its record gone and unloads what it made,
// unless a newer record can take it.
void ResourceManager::UnloadAllLoadedAssetBundles(bool unloadObjects) {
    for (const auto& [name, record] : loadedPacks) {
        if (record->pack) record->pack->Unload(unloadObjects);
    }
    loadedPacks.clear();
    for (PackName& name : names_) {
        name.record.reset();
        name.dependencies.clear();
        StopWaiting(name);
        name.waiters = {};
    }

    // The lists were just cleared, so each pack must record its dependencies again. With the old
    // generation RecordDependencies would return early, the lists would stay empty, and later
    // unloads would not release the dependencies.
    ++dependencyCache_.recordGeneration;

}

void ResourceManager::UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

// ---- Inspection

const ResourceManager::PackRecord* ResourceManager::GetPackRecord(const std::string& abName) const {
    return FindRecord(abName).get();
}

// Lists every pack with a record, which includes those still building and those that were not
// found.
std::vector<std::string> ResourceManager::LoadedPackNames() const {
    std::vector<std::string> names;
    for (const auto& [name, record] : loadedPacks) names.push_back(name);
    return names;
}

// The list outlives the unload of a single pack; only unloading all packs clears it.
std::vector<std::string> ResourceManager::GetRecordedDependencies(const std::string& abName) const {
    std::vector<std::string> names;
    if (const Name name = FindName(abName)) {
        for (Name dependency : name->dependencies) names.push_back(dependency->text);
    }
    return names;
}

// Counts requests no delivery has taken yet, so it is already 0 while their assets are being
// loaded.
std::size_t ResourceManager::PendingRequestCount(const std::string& abName) const {
    const Name name = FindName(abName);
    return name ? name->pendingRequests.size() : 0;
}

}  // namespace AppFramework
