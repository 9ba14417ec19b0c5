#pragma once
// Sizes its object's rectangle to what the content asks for, horizontally: with horizontalFit
// PreferredSize the width becomes the preferred width of an enabled LayoutElement of the object
// that sets one, else that of the object's Text. It sizes at once whenever that may have
// changed: when enabled, when the text's vertices are marked changed, when a LayoutElement of
// the object changes.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Graphic.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);

    // The preferred width as the rule above gives it; -1 when nothing sets one.
    float GetPreferredWidth() const;
    void SetLayoutHorizontal();

    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    Ref<Graphic> watched_;
    Graphic::DirtyCallbackId callback_ = 0;
};

}  // namespace engine
