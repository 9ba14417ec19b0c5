#pragma once
// The last manager start-up adds: it keeps the screen awake, starts the scripts once the first
// launch is done, saves screenshots for scripts and closes the Lua host when the application
// ends.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace AppFramework {

class GameManager : public engine::Behaviour {
public:
    // Set at creation and never cleared; it reads as absent once the manager is destroyed.
    static inline engine::Ref<GameManager> Instanse;

    // Starts the Lua host (InitStart) and runs the game's entry script "Main".
    void OnResourceInited();

    // Saves what the screen shows at the end of this frame to `fullpath`: JPEG at the default
    // quality when its extension is ".jpg" (any case), PNG otherwise. `luafunc` (an unset
    // handle: nothing) runs without arguments once the file is written. Its handle is disposed
    // in every case; a file error is logged and skips the call. Returns at once; a path outside
    // the run's folders is refused there with std::runtime_error.
    void CaptureScreen(const std::string& fullpath, lua::Function luafunc);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CaptureScreenRoutine(std::string fullpath, lua::Function luafunc);
};

}  // namespace AppFramework
