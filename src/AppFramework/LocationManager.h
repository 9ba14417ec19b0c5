#pragma once
// A manager without features of its own; it only records its single instance.
#include "platform/engine/core/Behaviour.h"

namespace AppFramework {

class LocationManager : public engine::Behaviour {
public:
    // The last created manager; absent after its destruction.
    static inline engine::Ref<LocationManager> Instanse;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace AppFramework
