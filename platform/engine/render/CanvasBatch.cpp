/*
 * Gathers the UI's graphics into batches for drawing and hit tests. Collect opens a batch for each
 * root canvas, Walk fills it depth first and opens further ones at nested overriding canvases, and
 * a final sort sets the draw order.
 */
#include "platform/engine/render/CanvasBatch.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/core/World.h"

namespace engine {

namespace {

// The batch is passed as an index because push_back can move the vector's elements. Being by
// value, it also lets siblings after a nested canvas fall back to the parent's batch.
void Walk(SceneObject& object, Canvas& root, std::size_t batch, std::vector<CanvasBatch>& batches) {
    if (!object.IsActiveInHierarchy()) return;
    // Collect has already opened the batch for the root's own object.
    if (&object != &root.GetSceneObject()) {
        for (Canvas* canvas : object.GetComponents<Canvas>()) {
            if (canvas->IsActiveAndEnabled() && canvas->GetOverrideSorting()) {
                batches.push_back({&root, canvas, {}});
                batch = batches.size() - 1;
                break;
            }
        }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) batches[batch].graphics.push_back(graphic);
    }
    for (Transform* child : object.GetTransform().Children()) Walk(child->GetSceneObject(), root, batch, batches);
}

}  // namespace

std::vector<CanvasBatch> CanvasBatch::Collect(const World& world) {
    std::vector<CanvasBatch> batches;
    for (Canvas* canvas : Canvas::AllIn(world)) {
        if (!canvas->IsRootCanvas()) continue;
        batches.push_back({canvas, canvas, {}});
        Walk(canvas->GetSceneObject(), *canvas, batches.size() - 1, batches);
    }
    // Stability keeps batches with equal layer and order in the order found.
    std::stable_sort(batches.begin(), batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        return std::tuple(SortingLayer::GetLayerValueFromID(a.sorting->GetSortingLayerID()), a.sorting->GetSortingOrder()) <
               std::tuple(SortingLayer::GetLayerValueFromID(b.sorting->GetSortingLayerID()), b.sorting->GetSortingOrder());
    });
    return batches;
}

}  // namespace engine
