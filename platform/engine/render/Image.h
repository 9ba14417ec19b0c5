#pragma once
// A UI image: a sprite in the graphic's colour, of which the fill amount shows a part (0..1,
// filled from the left, as loading bars use it). Its quad covers that part of the rectangle.
// A late-bound sprite shows the sprite of its name from the atlas bound for its tag
// (AtlasRegistry); until there is one the image draws nothing.
#include <memory>
#include <vector>

#include "platform/engine/render/Graphic.h"
#include "platform/engine/assets/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

    std::shared_ptr<Sprite> GetDrawnSprite() const override;
    bool IsWaitingForSprite() const override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override;

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
