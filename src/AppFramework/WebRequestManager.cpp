#include "src/AppFramework/WebRequestManager.h"

#include <stdexcept>

#include "src/AppFramework/LuaCallback.h"

namespace AppFramework {

void WebRequestManager::Awake() { Instanse = this; }

void WebRequestManager::OnDestroy() {
    StopAllCoroutines();
    if (Instanse.Get() == this) Instanse = nullptr;
}

void WebRequestManager::Request(std::shared_ptr<engine::WebRequest> request, lua::Function luafunc) {
    if (!request) throw std::invalid_argument("WebRequestManager.Request: no web request given");
    std::string where = "web request callback for " + request->url();
    StartCoroutine(RequestRoutine(std::move(request), std::move(luafunc)), std::move(where));
}

engine::Routine WebRequestManager::RequestRoutine(std::shared_ptr<engine::WebRequest> request,
                                                  lua::Function luafunc) {
    request->SendWebRequest();
    // A script that disposes its request early gets it back disposed rather than never.
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::WaitUntil finished{[request] { return request->isDone() || request->isDisposed(); }};
    co_await finished;
    // The request is disposed whatever the callback does; its error still ends the routine.
    struct DisposeRequest {
        engine::WebRequest& request;
        ~DisposeRequest() { request.Dispose(); }
    } disposeRequest{*request};
    CallOnceAndDispose(luafunc, request);
}

}  // namespace AppFramework
