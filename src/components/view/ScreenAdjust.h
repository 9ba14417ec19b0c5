#pragma once
// Fits an orthographic view to the screen: sets the orthographic size (half the visible height)
// so that the design width (adjustwidth) or the design height fills the screen, on the rig's lens
// and then on the camera of the same object. At creation and whenever a script calls adjust; the
// screen is not watched.
#include "platform/engine/core/Behaviour.h"

namespace components {

class ScreenAdjust : public engine::Behaviour {
public:
    float devHeight = 12.8f;  // world units, kept when adjustwidth is false
    float devWidth = 7.2f;    // world units, kept when adjustwidth is true
    bool adjustwidth = true;

    // With adjustwidth, a screen whose aspect is not above 0 (or not a number, 0 x 0) writes
    // nothing.
    void adjust();

    void Awake() override { adjust(); }

    static void Register();
};

}  // namespace components
