#pragma once
// One source of pointer hits the event system asks on every pointer step. Testers are asked in
// order of Order() (lower first, equal ones in the order they were added); each appends its hits
// topmost or nearest first, and the first hit of all wins. Testers of later rooms (the interface
// graphics) register from there, so this room depends on none of them.
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/input/PointerEventData.h"

namespace engine {

class PointerRayTester {
public:
    // Interface graphics lie over the world's objects.
    static constexpr int kGraphicsOrder = 0;
    static constexpr int kCollidersOrder = 100;

    virtual ~PointerRayTester() = default;
    virtual int Order() const = 0;
    virtual void Raycast(Vector2 screenPoint, std::vector<PointerHit>& hits) = 0;
};

}  // namespace engine
