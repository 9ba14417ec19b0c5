#pragma once
// Stand-in for a sprite trail effect: the trail draws fading copies of one sprite renderer, so
// whoever turns the trail's sprite (a mover flipping it at each turn) changes that renderer. Only
// the duplicated renderer is modelled here; the copies themselves are not drawn.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace engine {

class GhostTrail : public Behaviour {
public:
    // The renderer the trail duplicates; unset: the one on the trail's own object.
    Ref<SpriteRenderer> sprite;

    // That renderer, or null when there is none.
    SpriteRenderer* GetDuplicatedSprite() const;
};

}  // namespace engine
