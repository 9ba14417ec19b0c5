#pragma once
// The frame's drawing, run at FramePhase::Render (after LateUpdate) once Install has been
// called for the world. One step:
//   1. particle systems advance by the frame's time (ParticleSystem::SimulateAll);
//   2. root canvases are placed and UI meshes that were marked changed are rebuilt, and the
//      late-bound sprites of enabled sprite renderers and images ask for their atlases
//      (AtlasRegistry: once per tag per frame while the tag has none);
//   3. the screen framebuffer is cleared to opaque black;
//   4. every enabled camera draws, those with a target texture first, then the rest, each group
//      in depth order (equal depths in the order they were enabled): the camera clears its pixel
//      rect by its clear flags, draws the renderers it sees sorted by sorting layer, order in
//      layer (sorting groups first, as one unit) and then back to front, then the camera-mode
//      canvases it shows and the world-space canvases of layers it draws;
//   5. overlay canvases draw over the screen;
//   6. each renderer whose seen-by-some-camera state changed sends OnBecameVisible or
//      OnBecameInvisible to its object's Behaviours.
// Afterwards Framebuffer::Screen() holds the frame's picture until the next render step, so
// routines waiting for the end of the frame read what was drawn. Main thread only, like the
// registries of cameras, renderers, canvases and particle systems it walks.
#include <vector>

#include "platform/engine/core/World.h"

namespace engine {

class Camera;
class Framebuffer;
class Renderer;

class RenderSystem {
public:
    // Adds the step to the world's Render phase; call once per world.
    static World::HookId Install(World& world);
    // The whole step, as the phase hook runs it.
    static void RenderFrame(World& world);
    // Draws one camera into `target` now (step 4 for one camera) and returns the renderers it saw.
    static std::vector<Renderer*> RenderCamera(Camera& camera, Framebuffer& target);

private:
    RenderSystem() = delete;
};

}  // namespace engine
