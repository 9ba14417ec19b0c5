/*
 * Prefers the assigned renderer and searches the trail's own object only while attached to one.
 */
#include "platform/engine/render/GhostTrail.h"

#include "platform/engine/core/SceneObject.h"

namespace engine {

SpriteRenderer* GhostTrail::GetDuplicatedSprite() const {
    if (sprite) return sprite.Get();
    return IsAttached() ? GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace engine
