#pragma once
// The operation LoadSceneAsync returns. Progress reaches 0.9 once the scene is read; the scene
// is built and woken on a later frame when allowSceneActivation is set (the default), and the
// operation is done then. A failed load is done at once with error() set.
#include <string>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/scene/LoadSceneMode.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, LoadSceneMode mode) : sceneName_(std::move(sceneName)), mode_(mode) {}

    const std::string& sceneName() const { return sceneName_; }
    LoadSceneMode mode() const { return mode_; }

    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The loaded scene once done without error; invalid before.
    const Scene& scene() const { return scene_; }

private:
    friend class SceneManager;

    void Advance(float progress) { SetProgress(progress); }
    void Succeed(Scene scene) {
        scene_ = std::move(scene);
        Complete();
    }
    void Fail(std::string error) {
        error_ = std::move(error);
        Complete();
    }

    std::string sceneName_;
    LoadSceneMode mode_;
    bool allowSceneActivation_ = true;
    std::string error_;
    Scene scene_;
};

}  // namespace engine
