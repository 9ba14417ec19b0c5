#pragma once
// Layout settings of its object that override what the object's graphic would ask for: a
// preferred width, used while the element is enabled and the width is at least 0 (-1, the
// default, leaves the width to the graphic). A change resizes the object's ContentSizeFitter
// at once.
#include "platform/engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float width);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Relayout();

    float preferredWidth_ = -1;
};

}  // namespace engine
