#pragma once
// A UI image: a sprite and how much of it shows (fillAmount, 0..1, as loading bars use it).
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Sprite.h"

namespace engine {

class Image : public Behaviour {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
