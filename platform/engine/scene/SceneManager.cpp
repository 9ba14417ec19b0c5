/*
 * Finds scenes by name, builds them into the world and keeps a record of what is loaded. LoadScene
 * does this in one call; LoadSceneAsync queues the text, and a BeginFrame hook parses and builds
 * it over later frames. Both end in Build, which stages the new scene, unloads the old ones in
 * Single mode, records the result, wakes it and tells the listeners. Hooks and listeners can call
 * back into the manager, so its lists are changed before such code runs, and removed listeners are
 * emptied in place instead of erased.
 */
#include "platform/engine/scene/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <unordered_set>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/FailureReport.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/scene/SceneBuilder.h"

namespace engine {

namespace {
// Holds the manager constructed last; the static lookups read it.
std::atomic<SceneManager*> currentManager{nullptr};

// Accepts relative names such as "levels/Main" and refuses "", "/Main", "a//b", "a/" and
// "../Main". FindScene builds a path only from names that pass.
bool IsSceneName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= matters for a trailing slash: for "a/" start becomes 2, equal to the size, and the
    // empty last part is still seen and refused. For "ab" start becomes 3 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so FindScene
    // goes on to the providers.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return ReadFileText(path);
}

// Entries are pairs of id and function; an empty function marks one that was removed.
template <class List>
void Compact(List& list) {
    std::erase_if(list, [](const auto& entry) { return !entry.second; });
}

// Entries removed meanwhile are only dropped when no notification is running, so indexes hold.
template <class List, class... Args>
void Notify(List& list, int& depth, const char* what, const Args&... args) {
    if (depth == 0) Compact(list);
    ++depth;
    // The destructor lowers the depth on every way out, including an exception that is not a
    // std::exception. A depth stuck above 0 would stop removed entries from ever being dropped.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth};
    // The count is fixed up front, so a listener added during this notification is first called by
    // the next one. Indexing instead of iterators keeps the loop valid when the vector grows.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto listener = list[i].second;  // a copy: the listener may change the list
        if (!listener) continue;
        try {
            listener(args...);
        } catch (const std::exception& error) {
            // A listener that throws is logged and the rest still run, so it does not make the
            // load or unload fail.
            LogFailure(std::string(what) + " listener", error);
        }
    }
}
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
    // The hook captures this, which is why the destructor must remove it; the world has to outlive
    // the manager.
    hook_ = world_.AddPhaseHook(FramePhase::BeginFrame, "scene loading", [this] { RunAsyncLoads(); });
    currentManager.store(this);
}

SceneManager::~SceneManager() {
    world_.RemovePhaseHook(hook_);
    SceneManager* self = this;
    // Clears the pointer only if it still names this manager. If A is created, then B, destroying
    // A leaves B current.
    currentManager.compare_exchange_strong(self, nullptr);
}

SceneManager& SceneManager::Current() {
    SceneManager* manager = currentManager.load();
    if (!manager) throw std::logic_error("there is no scene manager: create an engine::SceneManager first");
    return *manager;
}

SceneManager* SceneManager::TryCurrent() { return currentManager.load(); }

SceneManager* SceneManager::For(const World& world) {
    SceneManager* manager = currentManager.load();
    // Gives nullptr when the current manager serves a different world, so callers do not reach
    // scenes that are not theirs.
    return manager && &manager->GetWorld() == &world ? manager : nullptr;
}

// --- sources ---

std::filesystem::path SceneManager::ScenesFolder() const {
    if (scenesFolder_) return *scenesFolder_;
    return std::filesystem::path(Application::dataPath()) / "scenes";
}

void SceneManager::SetScenesFolder(std::filesystem::path folder) { scenesFolder_ = std::move(folder); }

SceneManager::Id SceneManager::AddSceneProvider(Provider provider) {
    if (!provider) throw std::invalid_argument("a scene provider must not be empty");
    Compact(providers_);
    providers_.emplace_back(nextId_, std::move(provider));
    // Providers and both kinds of listener draw from the same counter, so an id belongs to one
    // entry across all three lists.
    return nextId_++;
}

void SceneManager::RemoveSceneProvider(Id id) {
    for (auto& entry : providers_) {
        // The entry is only emptied, and FindScene passes over it; the next AddSceneProvider drops
        // it. An unknown id changes nothing.
        if (entry.first == id) entry.second = nullptr;
    }
}

std::optional<SceneManager::Source> SceneManager::FindScene(std::string_view name) const {
    if (!IsSceneName(name)) return std::nullopt;
    const std::filesystem::path file = ScenesFolder() / (std::string(name) + ".json");
    // A file in the scenes folder wins over providers, which are then asked in the order they were
    // added until one has the scene.
    if (auto text = ReadFile(file)) return Source{file.string(), std::move(*text)};
    for (const auto& [id, provider] : providers_) {
        if (!provider) continue;
        if (auto source = provider(name)) return source;
    }
    return std::nullopt;
}

SceneManager::Source SceneManager::Require(std::string_view name) const {
    if (auto source = FindScene(name)) return *source;
    // FindScene gives the same empty result for a malformed name and a missing scene; this second
    // check only picks the message that fits.
    if (!IsSceneName(name)) {
        throw std::runtime_error("scene '" + std::string(name) +
                                 "' not found: a scene name is a relative path without '..' parts");
    }
    throw std::runtime_error("scene '" + std::string(name) + "' not found: there is no " +
                             (ScenesFolder() / (std::string(name) + ".json")).string() +
                             " and no scene provider has it");
}

// --- loading ---

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Source source = Require(name);
    const auto document = SceneBuilder::Parse(source.text, source.origin);
    return Build(name, source, document, mode);
}

Scene SceneManager::Build(std::string_view name, const Source& source, const nlohmann::ordered_json& document,
                          LoadSceneMode mode) {
    SceneBuilder builder(world_, source.origin, &assets_);
    builder.StageScene(document);  // a bad scene fails here, before anything loaded goes
    // The staged roots are already in the world, so they are passed along to be spared.
    if (mode == LoadSceneMode::Single) UnloadAll(builder.roots());

    Record record;
    record.scene = Scene{nextHandle_++, std::string(name), source.origin};
    for (SceneObject* root : builder.roots()) record.roots.emplace_back(root);
    // Recorded before Activate, so Awake code in the new scene already finds it loaded.
    scenes_.push_back(record);
    // An additive load takes over as active only when no scene is active, as with the first one
    // loaded.
    if (mode == LoadSceneMode::Single || activeHandle_ == 0) activeHandle_ = record.scene.handle;
    // A local copy, because hooks and listeners run below and may unload this very scene from
    // scenes_.
    const Scene scene = record.scene;

    builder.Activate();
    NotifyLoaded(scene, mode);
    return scene;
}

// Works from the world's roots, not the records, so objects created at run time go too. Those kept
// across loads and those in spare stay.
void SceneManager::UnloadAll(const std::vector<SceneObject*>& spare) {
    const std::unordered_set<SceneObject*> keep(spare.begin(), spare.end());
    for (SceneObject* root : world_.GetRootObjects()) {
        if (root->IsDestroyed() || root->IsKeptAcrossLoads() || keep.count(root)) continue;
        world_.DestroyImmediate(root);
    }
    // The records are moved out before listeners run, so a listener finds the old scenes already
    // gone.
    auto unloaded = std::move(scenes_);
    scenes_.clear();
    activeHandle_ = 0;
    for (const Record& record : unloaded) NotifyUnloaded(record.scene);
}

bool SceneManager::UnloadScene(std::string_view name) {
    // When several loaded scenes share a name, the one loaded first is unloaded.
    auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const Record& r) { return r.scene.name == name; });
    if (found == scenes_.end()) return false;
    Record record = std::move(*found);
    scenes_.erase(found);
    for (const auto& root : record.roots) {
        // Roots that were since moved under another object now belong to that tree and survive, as
        // do those kept across loads.
        if (root && !root->IsKeptAcrossLoads() && !root->GetTransform().GetParent()) world_.DestroyImmediate(root.Get());
    }
    // With scenes 1, 2 and 3 loaded and 2 active, unloading 2 makes 1 active; with none left the
    // handle returns to 0.
    if (activeHandle_ == record.scene.handle) activeHandle_ = scenes_.empty() ? 0 : scenes_.front().scene.handle;
    NotifyUnloaded(record.scene);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    try {
        // The source is found and its text read right here, so a missing scene fails the operation
        // before it is returned. Only parsing and building wait for later frames.
        pending_.push_back({operation, Require(name), std::nullopt});
    } catch (const std::exception& error) {
        Console::LogError(error.what());
        operation->Fail(error.what());
    }
    return operation;
}

void SceneManager::RunAsyncLoads() {
    if (pending_.empty()) return;
    // One step of the oldest load per frame: read it, then build it once activation is allowed.
    Pending& head = pending_.front();
    // This copy keeps the operation reachable after its queue entry has been moved from and
    // popped.
    auto operation = head.operation;
    try {
        // Frame one parses and reports 0.9; the next frame at the earliest builds. A head that may
        // not activate yet returns below and holds back every load queued behind it.
        if (!head.document) {
            head.document = SceneBuilder::Parse(head.source.text, head.source.origin);
            operation->Advance(0.9f);
            return;
        }
        if (!operation->allowSceneActivation()) return;
        // Taken off the queue before Build, which runs scripts that may queue further loads; head
        // must not be used after this.
        Pending load = std::move(head);
        pending_.pop_front();
        operation->Succeed(Build(operation->sceneName(), load.source, *load.document, operation->mode()));
    } catch (const std::exception& error) {
        // A parse error leaves the load at the front, so it is removed here. After a failed Build
        // it is already gone, and the comparison protects the load that moved up.
        if (!pending_.empty() && pending_.front().operation == operation) pending_.pop_front();
        Console::LogError(error.what());
        operation->Fail(error.what());
    }
}

// --- loaded scenes ---

Scene SceneManager::GetActiveScene() const {
    for (const Record& record : scenes_) {
        if (record.scene.handle == activeHandle_) return record.scene;
    }
    return {};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    // Only the handle is compared, so a stale copy of an unloaded scene is refused even if a scene
    // of the same name is loaded again.
    if (!IsLoaded(scene)) return false;
    activeHandle_ = scene.handle;
    return true;
}

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) {
        throw std::out_of_range("scene index " + std::to_string(index) + " is out of range (" +
                                std::to_string(sceneCount()) + " loaded)");
    }
    return scenes_[static_cast<std::size_t>(index)].scene;
}

Scene SceneManager::GetSceneByName(std::string_view name) const {
    for (const Record& record : scenes_) {
        if (record.scene.name == name) return record.scene;
    }
    return {};
}

bool SceneManager::IsLoaded(const Scene& scene) const {
    return scene.IsValid() && std::any_of(scenes_.begin(), scenes_.end(),
                                          [&](const Record& r) { return r.scene.handle == scene.handle; });
}

std::vector<SceneObject*> SceneManager::GetRootObjects(const Scene& scene) const {
    std::vector<SceneObject*> roots;
    for (const Record& record : scenes_) {
        if (record.scene.handle != scene.handle) continue;
        for (const auto& root : record.roots) {
            // Leaves out roots that are gone, are being destroyed or now have a parent, so the
            // result can be shorter than what the scene was built with.
            if (root && !root->IsBeingDestroyed() && !root->GetTransform().GetParent()) roots.push_back(root.Get());
        }
    }
    return roots;
}

// --- listeners ---

SceneManager::Id SceneManager::AddSceneLoaded(LoadedListener listener) {
    if (!listener) throw std::invalid_argument("a sceneLoaded listener must not be empty");
    loadedListeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void SceneManager::RemoveSceneLoaded(Id id) {
    for (auto& entry : loadedListeners_) {
        // Emptied rather than erased, so the indexes of a running Notify stay right. A listener
        // removed before its turn is skipped in that same round.
        if (entry.first == id) entry.second = nullptr;
    }
}

SceneManager::Id SceneManager::AddSceneUnloaded(UnloadedListener listener) {
    if (!listener) throw std::invalid_argument("a sceneUnloaded listener must not be empty");
    unloadedListeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void SceneManager::RemoveSceneUnloaded(Id id) {
    for (auto& entry : unloadedListeners_) {
        if (entry.first == id) entry.second = nullptr;
    }
}

void SceneManager::NotifyLoaded(const Scene& scene, LoadSceneMode mode) {
    // Both notifications share notifying_, so unloading a scene from inside a sceneLoaded listener
    // runs at depth 1 and compacts neither list.
    Notify(loadedListeners_, notifying_, "sceneLoaded", scene, mode);
}

void SceneManager::NotifyUnloaded(const Scene& scene) { Notify(unloadedListeners_, notifying_, "sceneUnloaded", scene); }

}  // namespace engine
