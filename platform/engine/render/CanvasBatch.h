#pragma once
// The UI's draw order: one batch per root canvas and per nested canvas that overrides sorting,
// each with its graphics in hierarchy order (a parent before its children, siblings in order).
// Batches sort by sorting layer, then sorting order, then the order they were found in; later
// ones draw over earlier ones. Both drawing and the pointer hit test walk this order.
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

struct CanvasBatch {
    Canvas* root = nullptr;     // decides where the batch is drawn (render mode, camera)
    Canvas* sorting = nullptr;  // decides its place in the order: the root or the overriding canvas
    std::vector<Graphic*> graphics;

    // Batches of the world's enabled root canvases, in draw order.
    static std::vector<CanvasBatch> Collect(const World& world);
};

}  // namespace engine
