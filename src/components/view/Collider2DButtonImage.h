#pragma once
// A UI image that draws nothing and whose clickable area is a set of 2D colliders rather than
// its rectangle: a screen point hits when it falls inside one of areaColliders (within the
// rectangle still, since the UI hit test asks the rectangle first), or with isInverse when it
// falls inside none. The colliders are read afresh at each hit test, so moving, enabling or
// disabling them takes effect at the next pointer event; an empty or destroyed entry holds no
// point. On a canvas drawn over the screen there is no event camera: the screen point is taken
// as that canvas places it in the world (x and y in pixels).
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/Image.h"

namespace components {

class Collider2DButtonImage : public engine::Image {
public:
    Collider2DButtonImage();

    std::vector<engine::Ref<engine::Collider2D>> areaColliders;
    bool isInverse = false;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

protected:
    void OnPopulateMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace components
