#pragma once
// The twin of WebRequestManager for the engine's older download object, which starts itself
// when it is made. Native code only: it has no Lua registration and start-up does not add it.
#include <memory>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/web/LegacyDownload.h"
#include "platform/lua/Function.h"

namespace AppFramework {

class WWWManager : public engine::Behaviour {
public:
    static inline engine::Ref<WWWManager> Instanse;

    // Waits for `download` and calls `luafunc` (an unset handle: nothing) with it on the first
    // frame after it finished; both are disposed afterwards, also when the callback raises.
    // std::invalid_argument for a null download.
    void Request(std::shared_ptr<engine::LegacyDownload> download, lua::Function luafunc);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine RequestRoutine(std::shared_ptr<engine::LegacyDownload> download, lua::Function luafunc);
};

}  // namespace AppFramework
