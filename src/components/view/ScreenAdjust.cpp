/*
 * Computes an orthographic size from the design height, or from the design width and the screen's
 * shape when adjustwidth is set, and writes it to the rig's lens and the camera where present.
 */
#include "src/components/view/ScreenAdjust.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/VirtualCamera.h"
#include "src/components/view/ViewTargets.h"

namespace components {

void ScreenAdjust::adjust() {
    // The orthographic size is half the visible height: a devHeight of 1080 gives 540.
    float size = devHeight * 0.5f;
    if (adjustwidth) {
        const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
        // Also true for NaN, from a screen of 0 by 0; the views then keep their size.
        if (!(aspect > 0)) return;
        // A devWidth of 1080 at aspect 0.5 needs a height of 2160, so the size is 1080.
        size = devWidth / aspect * 0.5f;
    }
    const ViewTargets targets = FindViewTargets(*this);
    if (targets.rig) targets.rig->Lens().orthographicSize = size;
    if (targets.camera) targets.camera->SetOrthographicSize(size);
}

void ScreenAdjust::Register() {
    engine::ComponentRegistry::Register<ScreenAdjust>("ScreenAdjust")
        .Field("devHeight", &ScreenAdjust::devHeight)
        .Field("devWidth", &ScreenAdjust::devWidth)
        .Field("adjustwidth", &ScreenAdjust::adjustwidth);
}

}  // namespace components
