/*
 * Loads scenes through the current scene manager, either directly or in a coroutine that ends by
 * calling a Lua function. Each LoadSceneAsync overload starts a routine that stores its operation
 * in operation_ and leaves the waiting, the callback and its disposal to FinishLoad. The overloads
 * read operation_ right after StartCoroutine, so they rely on the routine running up to its first
 * wait inside that call.
 */
#include "src/Extends/LoadSceneExt.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/scene/SceneManager.h"
#include "src/Extends/Forwarder.h"

namespace Extends {

// The object is named only while the component is attached: loading 'Town' from 'Hud' gives
// "LoadSceneAsync callback for scene 'Town' on 'Hud'".
std::string LoadSceneExt::CallbackName(const std::string& scene) const {
    std::string where = "LoadSceneAsync callback for scene '" + scene + "'";
    return IsAttached() ? where + " on '" + GetSceneObject().GetName() + "'" : where;
}

LoadSceneExt* LoadSceneExt::GetOrAdd(engine::SceneObject& object) { return Forwarder::GetOrAdd<LoadSceneExt>(object); }

void LoadSceneExt::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
    engine::SceneManager::Current().LoadScene(name, mode);
}

void LoadSceneExt::LoadScene(const std::string& name, const engine::LoadSceneParameters& parameters) {
    // Of the parameters, loadSceneMode is the one that takes effect.
    engine::SceneManager::Current().LoadScene(name, parameters.loadSceneMode);
}

std::shared_ptr<engine::SceneLoadOperation> LoadSceneExt::LoadSceneAsync(const std::string& name, lua::Function fn,
                                                                         engine::LoadSceneMode mode) {
    StartCoroutine(LoadSceneRoutine(name, std::move(fn), mode), CallbackName(name));
    return operation_;
}

std::shared_ptr<engine::SceneLoadOperation> LoadSceneExt::LoadSceneAsync(const std::string& name, lua::Function fn,
                                                                         const engine::LoadSceneParameters& parameters) {
    StartCoroutine(LoadSceneWithParametersRoutine(name, std::move(fn), parameters), CallbackName(name));
    return operation_;
}

// Name and fn are taken by value because the coroutine lives on after the caller's arguments are
// gone.
engine::Routine LoadSceneExt::LoadSceneRoutine(std::string name, lua::Function fn, engine::LoadSceneMode mode) {
    auto started = engine::SceneManager::Current().LoadSceneAsync(name, mode);
    // A null stored here also replaces an earlier load's operation, so routines still waiting see
    // it at their next check.
    operation_ = started->failed() ? nullptr : started;  // the engine has already logged why
    co_await FinishLoad(std::move(name), std::move(fn));
}

engine::Routine LoadSceneExt::LoadSceneWithParametersRoutine(std::string name, lua::Function fn,
                                                             engine::LoadSceneParameters parameters) {
    auto started = engine::SceneManager::Current().LoadSceneAsync(name, parameters.loadSceneMode);
    operation_ = started->failed() ? nullptr : started;
    co_await FinishLoad(std::move(name), std::move(fn));
}

engine::Routine LoadSceneExt::FinishLoad(std::string name, lua::Function fn) {
    // Without an operation the routine still waits one frame, so the caller gets its null back
    // before the error below is thrown.
    if (operation_) co_await std::shared_ptr<engine::AsyncOperation>(operation_);
    else co_await engine::WaitForNextFrame{};
    // Re-read each time: a later load on this component replaces the operation waited for.
    for (;;) {
        // If load A completes while a later load B is running, A's routine finds B here and checks
        // again at each end of frame until B is done.
        const std::shared_ptr<engine::SceneLoadOperation> current = operation_;
        if (!current) throw std::runtime_error("LoadSceneAsync: no load operation for scene '" + name + "'");
        if (current->isDone()) {
            if (current->failed()) {
                // The message takes the scene from the operation, since the one that failed may
                // belong to a later load than name.
                throw std::runtime_error("LoadSceneAsync: loading scene '" + current->sceneName() +
                                         "' failed: " + current->error());
            }
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // Tested only after the waits, as the handle may have died during them; a nil callback ends
    // here too.
    if (!fn.IsAlive()) co_return;
    Forwarder::CallLive(fn);
    fn.Dispose();
}

}  // namespace Extends
