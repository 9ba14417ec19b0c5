#pragma once
// A tween of a number reached through a getter and a setter: it reads the start value with the
// getter when it begins and sets start + (end - start) x eased progress with the setter at every
// step. Snapping rounds every value set to the nearest whole number. Its length, for a
// speed-based duration, is |end - start|.
#include <functional>

#include "platform/engine/tween/Tween.h"

namespace engine {

class FloatTween : public Tween {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    // std::invalid_argument when the getter or the setter is empty.
    FloatTween(Getter getter, Setter setter, float endValue, float duration, bool snapping = false);

    float GetEndValue() const { return end_; }
    bool IsSnapping() const { return snapping_; }

protected:
    void Begin() override;
    bool HasWork() const override { return true; }
    float Length() const override;
    void Apply(float eased, int loop) override;
    void ReleaseValue() override;

private:
    Getter getter_;
    Setter setter_;
    float start_ = 0;
    float end_;
    bool snapping_;
};

}  // namespace engine
