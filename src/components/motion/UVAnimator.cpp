/*
 * Advances a texture offset by speed times frame time on each update.
 */
#include "src/components/motion/UVAnimator.h"

#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Renderer.h"

namespace components {

void UVAnimator::Update() {
    auto* renderer = GetSceneObject().GetComponent<engine::Renderer>();
    if (!renderer) return;
    const float deltaTime = GetWorld().GetClock().deltaTime();
    engine::Material& material = *renderer->GetOwnMaterial();
    const engine::Vector2 offset = material.mainTexOffset();
    // fmod keeps the offset within one texture size: 0.9 plus 0.5 * 0.4 gives 1.1, stored as about
    // 0.1.
    material.SetMainTexOffset({std::fmod(offset.x + USpeed * deltaTime, 1.0f), std::fmod(offset.y + VSpeed * deltaTime, 1.0f)});
}

}  // namespace components
