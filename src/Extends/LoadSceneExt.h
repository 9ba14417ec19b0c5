#pragma once
// Loads engine scenes by name through any scene object: at once, or in the background with a
// Lua function called once the load has completed. The component only hosts the background
// routines, so destroying it (a single load replacing its scene does) stops them uncalled.
//
// Every background load on one component waits for the component's current operation, the one
// started last: overlapping loads all finish with the last of them.
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/scene/LoadSceneParameters.h"
#include "platform/engine/scene/SceneLoadOperation.h"
#include "platform/lua/Function.h"

namespace Extends {

class LoadSceneExt : public engine::Behaviour {
public:
    // Plain form.
    static LoadSceneExt* GetOrAdd(engine::SceneObject& object);

    // Through the current scene manager; an unknown name or a bad scene throws.
    void LoadScene(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    void LoadScene(const std::string& name, const engine::LoadSceneParameters& parameters);

    // Starts the load inside the call and returns its operation, or null when the engine could
    // not start it (an unknown name); the routine then ends with an error a frame later. fn
    // (or nil) is called without arguments once the current operation is done, then released.
    std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(const std::string& name, lua::Function fn,
                                                               engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(const std::string& name, lua::Function fn,
                                                               const engine::LoadSceneParameters& parameters);

    // The operation of the background load started last; null before the first.
    const std::shared_ptr<engine::SceneLoadOperation>& CurrentOperation() const { return operation_; }

private:
    engine::Routine LoadSceneRoutine(std::string name, lua::Function fn, engine::LoadSceneMode mode);
    engine::Routine LoadSceneWithParametersRoutine(std::string name, lua::Function fn,
                                                   engine::LoadSceneParameters parameters);
    // What both routines do after starting their load.
    engine::Routine FinishLoad(std::string name, lua::Function fn);
    // The routines' name in failure reports.
    std::string CallbackName(const std::string& scene) const;

    std::shared_ptr<engine::SceneLoadOperation> operation_;
};

}  // namespace Extends
