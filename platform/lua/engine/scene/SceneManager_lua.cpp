/*
 * Gives Lua the scene types and a SceneManager library for loading, unloading, finding and
 * activating scenes. The library functions forward to the manager that is current at the time of
 * the call. Scripts can also register functions to run when a scene is loaded or unloaded;
 * registering returns an id, which the matching remove function takes back.
 */
#include "platform/engine/scene/LoadSceneParameters.h"
#include "platform/engine/scene/SceneLoadOperation.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;

// Looked up on each use and not cached, so the bindings keep working if the current manager
// changes.
SceneManager& Scenes() { return SceneManager::Current(); }

// Listeners call Lua while the state is open; a failing one is reported by the manager.
SceneManager::Id AddLoaded(Function fn) {
    // The listener holds its own copy of fn, so it does not depend on the caller's argument after
    // this function returns.
    return Scenes().AddSceneLoaded([fn](const Scene& scene, LoadSceneMode mode) {
        // The listener may still be registered after the Lua state has closed. It then does
        // nothing, but it stays in the manager's list until removed by id.
        if (fn.IsAlive()) fn.Call(scene, mode);
    });
}
SceneManager::Id AddUnloaded(Function fn) {
    return Scenes().AddSceneUnloaded([fn](const Scene& scene) {
        // Same guard as for loaded scenes; this event passes the scene alone, without a load mode.
        if (fn.IsAlive()) fn.Call(scene);
    });
}
}  // namespace

void RegisterSceneManager(State& state) {
    lua::Enum<LoadSceneMode>(state, "LoadSceneMode")
        .Value("Single", LoadSceneMode::Single)
        .Value("Additive", LoadSceneMode::Additive);
    lua::Enum<engine::LocalPhysicsMode>(state, "LocalPhysicsMode")
        .Value("None", engine::LocalPhysicsMode::None)
        .Value("Physics2D", engine::LocalPhysicsMode::Physics2D)
        .Value("Physics3D", engine::LocalPhysicsMode::Physics3D);
    // The constructors allow no arguments, a load mode, or a load mode with a physics mode; a
    // physics mode cannot be given alone. Both fields stay writable afterwards.
    lua::Class<engine::LoadSceneParameters>(state, "LoadSceneParameters")
        .Constructor<>()
        .Constructor<LoadSceneMode>()
        .Constructor<LoadSceneMode, engine::LocalPhysicsMode>()
        .Variable("loadSceneMode", &engine::LoadSceneParameters::loadSceneMode)
        .Variable("localPhysicsMode", &engine::LoadSceneParameters::localPhysicsMode);
    // The fields are returned by value and have no setters. isLoaded tests IsValid first, so the
    // manager is not asked about an invalid scene. Equals uses the C++ comparison of Scene.
    lua::Class<Scene>(state, "Scene")
        .Property("handle", [](const Scene& s) { return s.handle; })
        .Property("name", [](const Scene& s) { return s.name; })
        .Property("path", [](const Scene& s) { return s.path; })
        .Property("isLoaded", [](const Scene& s) { return s.IsValid() && Scenes().IsLoaded(s); })
        .Method("IsValid", &Scene::IsValid)
        .Method("GetRootObjects", [](const Scene& s) { return Scenes().GetRootObjects(s); })
        .Method("Equals", [](const Scene& a, const Scene& b) { return a == b; })
        .ToString([](const Scene& s) { return "Scene " + s.name; });
    // Extends AsyncOperation with the scene's details. allowSceneActivation is the one property
    // added here that scripts can set; failed and error let them examine a load that went wrong.
    lua::Class<engine::SceneLoadOperation, engine::AsyncOperation>(state, "SceneLoadOperation")
        .Property("sceneName", &engine::SceneLoadOperation::sceneName)
        .Property("allowSceneActivation", &engine::SceneLoadOperation::allowSceneActivation,
                  &engine::SceneLoadOperation::SetAllowSceneActivation)
        .Property("failed", &engine::SceneLoadOperation::failed)
        .Property("error", &engine::SceneLoadOperation::error)
        .Property("scene", &engine::SceneLoadOperation::scene);
    // Listener ids cross as double, Lua's usual number type, which holds whole numbers exactly up
    // to 2^53, and are cast back on removal. An id from AddSceneLoaded belongs with
    // RemoveSceneLoaded, and one from AddSceneUnloaded with RemoveSceneUnloaded. The forms without
    // a mode leave that choice to the manager.
    lua::Library(state, "SceneManager")
        .Static("LoadScene", [](const std::string& name) { return Scenes().LoadScene(name); })
        .Static("LoadScene", [](const std::string& name, LoadSceneMode mode) { return Scenes().LoadScene(name, mode); })
        .Static("LoadSceneAsync", [](const std::string& name) { return Scenes().LoadSceneAsync(name); })
        .Static("LoadSceneAsync",
                [](const std::string& name, LoadSceneMode mode) { return Scenes().LoadSceneAsync(name, mode); })
        .Static("UnloadScene", [](const std::string& name) { return Scenes().UnloadScene(name); })
        .Static("GetActiveScene", [] { return Scenes().GetActiveScene(); })
        .Static("SetActiveScene", [](const Scene& scene) { return Scenes().SetActiveScene(scene); })
        .StaticProperty("sceneCount", [] { return Scenes().sceneCount(); })
        .Static("GetSceneAt", [](int index) { return Scenes().GetSceneAt(index); })
        .Static("GetSceneByName", [](const std::string& name) { return Scenes().GetSceneByName(name); })
        .Static("AddSceneLoaded", [](Function fn) { return static_cast<double>(AddLoaded(std::move(fn))); })
        .Static("RemoveSceneLoaded", [](double id) { Scenes().RemoveSceneLoaded(static_cast<SceneManager::Id>(id)); })
        .Static("AddSceneUnloaded", [](Function fn) { return static_cast<double>(AddUnloaded(std::move(fn))); })
        .Static("RemoveSceneUnloaded",
                [](double id) { Scenes().RemoveSceneUnloaded(static_cast<SceneManager::Id>(id)); });
}

}  // namespace lua::bindings
