#pragma once
// Carries two shadow switches with the scene. Nothing reads them at run time.
#include "platform/engine/core/Component.h"

namespace components {

class RendererShadowToggle : public engine::Component {
public:
    bool receiveShadows = false;
    bool castShadows = false;
};

}  // namespace components
