#pragma once
// Loads scenes by name into a World and keeps the list of loaded scenes. Scene files come from
// the game folder's "scenes/<name>.json", then from registered providers (for instance scenes
// that arrive in resource packs). One manager per world; the newest is the current one, which
// is what scripts reach. Destroy the manager before its world. Main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetTable.h"
#include "platform/engine/scene/LoadSceneMode.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneLoadOperation.h"
#include "platform/engine/core/World.h"

namespace engine {

class SceneManager {
public:
    struct Source {
        std::string origin;  // shown in errors and as Scene::path
        std::string text;    // the scene document
    };
    // The source of a scene name, or nullopt when the provider does not have it.
    using Provider = std::function<std::optional<Source>(std::string_view name)>;
    using LoadedListener = std::function<void(const Scene&, LoadSceneMode)>;
    using UnloadedListener = std::function<void(const Scene&)>;
    using Id = std::uint64_t;

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // std::logic_error when there is none.
    static SceneManager& Current();
    static SceneManager* TryCurrent();

    World& GetWorld() const { return world_; }
    // The assets the scenes and prefabs of this world name, shared for the manager's life.
    AssetTable& Assets() { return assets_; }
    // The current manager when it serves that world, else null.
    static SceneManager* For(const World& world);

    // Application::dataPath() + "/scenes" unless set.
    std::filesystem::path ScenesFolder() const;
    void SetScenesFolder(std::filesystem::path folder);
    Id AddSceneProvider(Provider provider);
    void RemoveSceneProvider(Id id);
    // Where the scene of that name is read from; nullopt when nowhere. A name is a relative
    // "/"-separated path without ".." parts; anything else names no scene.
    std::optional<Source> FindScene(std::string_view name) const;

    // Builds the scene now. Single first destroys every object not kept across loads. The new
    // objects' Awake and OnEnable run inside the call, then the sceneLoaded listeners. An unknown
    // name or a bad scene throws std::runtime_error, and the loaded scenes stay as they were.
    Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads the scene on the next frame and builds it on a later one (see SceneLoadOperation);
    // loads run one after another in call order. Failures are logged as errors.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the objects of a loaded scene (the first of that name); false when none is loaded.
    bool UnloadScene(std::string_view name);

    // The scene new objects belong to: the first loaded, or the last Single load.
    Scene GetActiveScene() const;
    // False for a scene that is not loaded.
    bool SetActiveScene(const Scene& scene);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // std::out_of_range past the end.
    Scene GetSceneAt(int index) const;
    // The first loaded scene of that name, or an invalid Scene.
    Scene GetSceneByName(std::string_view name) const;
    bool IsLoaded(const Scene& scene) const;
    // The scene's root objects still alive and still at the root, in load order.
    std::vector<SceneObject*> GetRootObjects(const Scene& scene) const;

    // Listeners run in registration order; an exception is reported on the console and the
    // others still run. Removing is safe at any time.
    Id AddSceneLoaded(LoadedListener listener);
    void RemoveSceneLoaded(Id id);
    Id AddSceneUnloaded(UnloadedListener listener);
    void RemoveSceneUnloaded(Id id);

private:
    struct Record {
        Scene scene;
        std::vector<Ref<SceneObject>> roots;
    };
    struct Pending {
        std::shared_ptr<SceneLoadOperation> operation;
        Source source;
        std::optional<nlohmann::ordered_json> document;
    };

    Source Require(std::string_view name) const;
    Scene Build(std::string_view name, const Source& source, const nlohmann::ordered_json& document,
                LoadSceneMode mode);
    void UnloadAll(const std::vector<SceneObject*>& spare);
    void RunAsyncLoads();
    void NotifyLoaded(const Scene& scene, LoadSceneMode mode);
    void NotifyUnloaded(const Scene& scene);

    World& world_;
    AssetTable assets_;
    World::HookId hook_;
    std::optional<std::filesystem::path> scenesFolder_;
    std::vector<std::pair<Id, Provider>> providers_;
    std::vector<Record> scenes_;
    int activeHandle_ = 0;
    int nextHandle_ = 1;
    std::deque<Pending> pending_;
    std::vector<std::pair<Id, LoadedListener>> loadedListeners_;
    std::vector<std::pair<Id, UnloadedListener>> unloadedListeners_;
    Id nextId_ = 1;
    int notifying_ = 0;  // nesting depth of listener calls
};

}  // namespace engine
