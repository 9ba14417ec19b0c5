#pragma once
// The event system's ray tester over interface graphics: the UI hit test (UIHitTest), topmost
// first. A graphic with its raycast target on is hit and so hides everything behind it, drawn or
// not; one with it off lets the pointer through.
#include "platform/engine/input/PointerRayTester.h"

namespace engine {

class World;

class GraphicRayTester final : public PointerRayTester {
public:
    explicit GraphicRayTester(const World& world) : world_(world) {}

    int Order() const override { return kGraphicsOrder; }
    void Raycast(Vector2 screenPoint, std::vector<PointerHit>& hits) override;

private:
    const World& world_;
};

}  // namespace engine
