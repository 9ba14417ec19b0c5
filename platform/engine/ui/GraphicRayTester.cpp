/*
 * Feeds the UI hit test to the event system: each graphic hit is appended as one PointerHit naming
 * its scene object, in RaycastAll's order.
 */
#include "platform/engine/ui/GraphicRayTester.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/ui/UIHitTest.h"

namespace engine {

void GraphicRayTester::Raycast(Vector2 screenPoint, std::vector<PointerHit>& hits) {
    for (Graphic* graphic : UIHitTest::RaycastAll(world_, screenPoint)) {
        hits.push_back({&graphic->GetSceneObject(), screenPoint, 0});
    }
}

}  // namespace engine
