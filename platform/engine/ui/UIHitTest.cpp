/*
 * Finds the graphics under a screen point. The canvas batches are collected and walked backwards
 * in two passes, overlay canvases first, and the graphics that report a hit are kept in that
 * order; Raycast takes the front one.
 */
#include "platform/engine/ui/UIHitTest.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/CanvasBatch.h"
#include "platform/engine/render/Graphic.h"

namespace engine {

std::vector<Graphic*> UIHitTest::RaycastAll(const World& world, Vector2 screenPoint) {
    auto batches = CanvasBatch::Collect(world);
    // Done for the roots before any test, so no graphic is tested against an old placement.
    for (CanvasBatch& batch : batches) batch.root->UpdatePlacement();
    std::vector<Graphic*> hits;
    // Overlay canvases lie over every camera's picture, so they are tested first.
    for (const bool overScreen : {true, false}) {
        for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
            if (batch->root->DrawsOverScreen() != overScreen) continue;
            const Camera* camera = batch->root->GetEventCamera();
            // Only an overlay canvas may be tested with a null camera.
            if (!overScreen && !camera) continue;
            for (auto graphic = batch->graphics.rbegin(); graphic != batch->graphics.rend(); ++graphic) {
                if ((*graphic)->Raycast(screenPoint, camera)) hits.push_back(*graphic);
            }
        }
    }
    return hits;
}

Graphic* UIHitTest::Raycast(const World& world, Vector2 screenPoint) {
    auto hits = RaycastAll(world, screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
