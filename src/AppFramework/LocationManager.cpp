#include "src/AppFramework/LocationManager.h"

namespace AppFramework {

void LocationManager::Awake() { Instanse = this; }

void LocationManager::OnDestroy() {
    StopAllCoroutines();
    if (Instanse.Get() == this) Instanse = nullptr;
}

}  // namespace AppFramework
