#include "src/AppFramework/WWWManager.h"

#include <stdexcept>

#include "src/AppFramework/LuaCallback.h"

namespace AppFramework {

void WWWManager::Awake() { Instanse = this; }

void WWWManager::OnDestroy() {
    StopAllCoroutines();
    if (Instanse.Get() == this) Instanse = nullptr;
}

void WWWManager::Request(std::shared_ptr<engine::LegacyDownload> download, lua::Function luafunc) {
    if (!download) throw std::invalid_argument("WWWManager.Request: no download given");
    std::string where = "download callback for " + download->url();
    StartCoroutine(RequestRoutine(std::move(download), std::move(luafunc)), std::move(where));
}

engine::Routine WWWManager::RequestRoutine(std::shared_ptr<engine::LegacyDownload> download, lua::Function luafunc) {
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::WaitUntil finished{[download] { return download->isDone() || download->isDisposed(); }};
    co_await finished;
    struct DisposeDownload {
        engine::LegacyDownload& download;
        ~DisposeDownload() { download.Dispose(); }
    } disposeDownload{*download};
    CallOnceAndDispose(luafunc, download);
}

}  // namespace AppFramework
