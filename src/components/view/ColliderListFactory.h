#pragma once
// Makes lists of 2D collider references, such as Collider2DButtonImage's areaColliders.
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/physics/Collider2D.h"

namespace components {

class ColliderListFactory {
public:
    // A new, empty list on each call.
    static std::vector<engine::Ref<engine::Collider2D>> Create() { return {}; }

private:
    ColliderListFactory() = delete;
};

}  // namespace components
