/*
 * Copies the followed transform's x and y each update, so movement on those axes is overwritten.
 */
#include "src/components/motion/FogOfWarAlphaPositioner.h"

namespace components {

void FogOfWarAlphaPositioner::Update() {
    if (!dungeonCharacter) return;
    const engine::Vector3 followed = dungeonCharacter->GetPosition();
    GetTransform().SetPosition({followed.x, followed.y, GetTransform().GetPosition().z});
}

}  // namespace components
