#pragma once
// The pointer's hit test over the UI: which graphics a screen point falls on, topmost first
// (the reverse of the draw order, CanvasBatch). Each graphic tests itself (Graphic::Raycast)
// with its canvas's event camera, so raycastTarget off lets the point through to what lies behind.
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Graphic;
class World;

class UIHitTest {
public:
    static std::vector<Graphic*> RaycastAll(const World& world, Vector2 screenPoint);
    // The topmost graphic hit, or null.
    static Graphic* Raycast(const World& world, Vector2 screenPoint);

private:
    UIHitTest() = delete;
};

}  // namespace engine
