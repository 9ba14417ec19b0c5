#pragma once
// Sends web requests that scripts built themselves and hands each finished request to a Lua
// function, on the main thread, without blocking the frame. The request and the function
// handle belong to the request's routine from the call on: the routine disposes both once the
// callback has run, also when the callback raises.
#include <memory>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/lua/Function.h"

namespace AppFramework {

class WebRequestManager : public engine::Behaviour {
public:
    // Set at creation, cleared at destruction.
    static inline engine::Ref<WebRequestManager> Instanse;

    // Sends `request` now and calls `luafunc` (an unset handle: nothing) with it on the first
    // frame after it completed, successful or not. std::invalid_argument for a null request.
    void Request(std::shared_ptr<engine::WebRequest> request, lua::Function luafunc);

    void Awake() override;
    // Stops every pending request's routine: their callbacks never run.
    void OnDestroy() override;

private:
    engine::Routine RequestRoutine(std::shared_ptr<engine::WebRequest> request, lua::Function luafunc);
};

}  // namespace AppFramework
