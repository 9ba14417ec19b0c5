#pragma once
// The last manager start-up adds: it keeps the screen awake, starts the scripts once the first
// launch is done, saves screenshots for scripts and closes the Lua host when the application
// ends.
#include <string>

#include "platform/engine/Behaviour.h"

namespace AppFramework {

class GameManager : public engine::Behaviour {
public:
    // Set at creation and never cleared; it reads as absent once the manager is destroyed.
    static inline engine::Ref<GameManager> Instanse;

    // Starts the Lua host (InitStart) and runs the game's entry script "Main".
    void OnResourceInited();

    void Awake() override;
    void OnDestroy() override;

};

}  // namespace AppFramework
