/*
 * Draws a world's frame in software: it prepares the canvases, lets each camera draw into its
 * target, lays overlay canvases on top and then reports visibility changes. The canvas batches are
 * collected once per call and passed to all cameras, so placement and mesh rebuilding are finished
 * before the first pixel is drawn. RenderFrame and RenderCamera share the same preparation and the
 * same DrawCamera. Only RenderFrame advances particles, draws overlay canvases and touches the
 * visible flag of the renderers.
 */
#include "platform/engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "platform/engine/assets/Sprite.h"
#include "platform/engine/atlases/AtlasRegistry.h"
#include "platform/engine/core/BehaviourMessage.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/CanvasBatch.h"
#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Rasterizer.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace engine {

namespace {

bool Drawable(const Renderer& renderer) {
    return renderer.IsEnabled() && !renderer.IsBeingDestroyed() && renderer.GetSceneObject().IsActiveInHierarchy();
}

// Camera-space depth of a point: larger is farther.
float DepthOf(const Camera& camera, Vector3 world) {
    const Transform& eye = camera.GetTransform();
    // Orthographic depth is measured along the view axis, so things on one plane tie wherever they
    // stand; otherwise it is the squared distance to the eye. From an eye at z = -10 looking along
    // +z, the points (0, 0, 0) and (5, 0, 0) both get 10 in the first case, but 100 and 125 in the
    // second. Depths are only compared within one camera, so the differing units do no harm.
    if (camera.IsOrthographic()) return Dot(world - eye.GetPosition(), eye.GetForward());
    return SqrMagnitude(world - eye.GetPosition());
}

// Sort key in two levels. The outer values place a sorting group, or a renderer without one, among
// everything else; the inner values order the members within a group. The index is the renderer's
// place in the incoming list.
struct SortEntry {
    Renderer* renderer;
    int outerLayer, outerOrder;
    float outerDepth;
    std::int64_t group;
    int innerLayer, innerOrder;
    float innerDepth;
    std::size_t index;
};

void SortForDrawing(const Camera& camera, std::vector<Renderer*>& renderers) {
    std::vector<SortEntry> entries;
    entries.reserve(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        const int layer = SortingLayer::GetLayerValueFromID(r->GetSortingLayerID());
        const float depth = DepthOf(camera, r->GetBounds().center);
        // Without a group the renderer's own values fill both levels and the group id stays 0.
        SortEntry entry{r, layer, r->GetSortingOrder(), depth, 0, layer, r->GetSortingOrder(), depth, i};
        if (SortingGroup* group = SortingGroup::Of(*r)) {
            entry.outerLayer = SortingLayer::GetLayerValueFromID(group->GetSortingLayerID());
            entry.outerOrder = group->GetSortingOrder();
            // All members share the depth of the group's position, not of their own bounds;
            // otherwise a group could be split by a renderer lying between its members.
            entry.outerDepth = DepthOf(camera, group->GetTransform().GetPosition());
            entry.group = group->GetInstanceID();
        }
        entries.push_back(entry);
    }
    // Lower layers and orders first; farther before nearer, so nearer ones end up on top.
    std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        // The group id comes before the inner values so that two groups with equal outer values do
        // not interleave. Depths are negated to put the farther first: 10 and 4 become -10 and -4.
        // The index settles full ties, which makes the result repeatable although std::sort is not
        // stable.
        return std::tuple(a.outerLayer, a.outerOrder, -a.outerDepth, a.group, a.innerLayer, a.innerOrder, -a.innerDepth,
                          a.index) <
               std::tuple(b.outerLayer, b.outerOrder, -b.outerDepth, b.group, b.innerLayer, b.innerOrder, -b.innerDepth,
                          b.index);
    });
    for (std::size_t i = 0; i < entries.size(); ++i) renderers[i] = entries[i].renderer;
}

// The texture a graphic shows, when it has one that can be drawn.
const Sprite* TexturedSprite(const std::shared_ptr<Sprite>& sprite) {
    // A null result makes the caller fill with plain colour. The returned pointer does not own the
    // sprite, so the caller must hold on to the shared_ptr it passed in.
    if (!sprite || sprite->IsDestroyed() || !sprite->texture() || sprite->texture()->IsDestroyed()) return nullptr;
    return sprite.get();
}

// A null camera means that world x and y already are pixels of the target, as for overlay
// canvases.
void DrawGraphics(const CanvasBatch& batch, const Camera* camera, Framebuffer& target, Rect clip) {
    for (Graphic* graphic : batch.graphics) {
        // A graphic still waiting for its sprite is left out, so it cannot show up as a flat
        // coloured quad.
        if (graphic->IsWaitingForSprite()) continue;
        const std::shared_ptr<Sprite> drawn = graphic->GetDrawnSprite();
        const Sprite* sprite = TexturedSprite(drawn);
        const auto& mesh = graphic->GetMesh();
        const Transform& transform = graphic->GetTransform();
        // Four vertices make a quad, and leftovers are ignored: with 6 vertices only the first 4
        // are drawn. Adding 3 to the index, rather than subtracting it from the unsigned size,
        // keeps an empty mesh from wrapping round.
        for (std::size_t q = 0; q + 3 < mesh.size(); q += 4) {
            Vector2 corners[4];
            bool usable = true;
            for (int i = 0; i < 4; ++i) {
                const Vector3 world = transform.TransformPoint(mesh[q + i].position);
                if (!camera) {
                    corners[i] = {world.x, world.y};
                    continue;
                }
                const Vector3 screen = camera->WorldToScreenPoint(world);
                // In perspective, one corner nearer than the near plane drops the whole quad; it
                // is not clipped to the plane.
                if (!camera->IsOrthographic() && screen.z < camera->GetNearClipPlane()) usable = false;
                corners[i] = {screen.x, screen.y};
            }
            if (!usable) continue;
            // The first vertex's colour covers the whole quad, with no blending between corners.
            const Color color = mesh[q].color.ToColor();
            if (!sprite) {
                Rasterizer::FillQuad(target, corners, clip, [&](Vector2) { return color; });
                continue;
            }
            // The quad's uv0 spans part of the sprite when the mesh shows part of it (a fill).
            const Vector2 origin = mesh[q].uv0;
            // Vertex 3 gives the u extent and vertex 1 the v extent, so the vertices must run
            // bottom-left, top-left, top-right, bottom-right. If u runs from 0 to 0.5 across the
            // quad, its middle (uv.x = 0.5) samples the sprite at 0.25.
            const Vector2 across{mesh[q + 3].uv0.x - origin.x, mesh[q + 1].uv0.y - origin.y};
            Rasterizer::FillQuad(target, corners, clip, [&](Vector2 uv) {
                return sprite->Sample({origin.x + uv.x * across.x, origin.y + uv.y * across.y}, color);
            });
        }
    }
}

bool ShowsCanvas(const Camera& camera, Canvas& root) {
    if (root.DrawsOverScreen()) return false;
    // A canvas bound to a camera shows in that camera alone, whatever its layer; the layer mask
    // decides only for the remaining modes.
    if (root.GetRenderMode() == RenderMode::ScreenSpaceCamera) return root.GetWorldCamera() == &camera;
    return camera.DrawsLayer(root.GetSceneObject().GetLayer());
}

// Clears no more than the camera's own pixel rectangle, so cameras sharing a target keep each
// other's areas. A skybox is drawn as the plain background colour.
void ClearFor(const Camera& camera, Framebuffer& target, Rect clip) {
    switch (camera.GetClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            target.ClearRect(clip, camera.GetBackgroundColor());
            break;
        case CameraClearFlags::Depth:
        case CameraClearFlags::Nothing:
            break;  // no depth buffer to clear headless
    }
}

std::vector<Renderer*> DrawCamera(Camera& camera, Framebuffer& target, const std::vector<CanvasBatch>& batches) {
    const Rect clip = camera.GetPixelRect();
    ClearFor(camera, target, clip);
    std::vector<Renderer*> seen;
    for (Renderer* renderer : Renderer::AllIn(camera.GetWorld())) {
        if (!Drawable(*renderer) || !camera.DrawsLayer(renderer->GetSceneObject().GetLayer())) continue;
        if (camera.Sees(renderer->GetBounds())) seen.push_back(renderer);
    }
    // Sorting works on a copy, so the returned list stays in registration order.
    std::vector<Renderer*> order = seen;
    SortForDrawing(camera, order);
    for (Renderer* renderer : order) {
        renderer->CallHook("Draw", [&] { renderer->Draw(camera, target, clip); });
    }
    // Canvases come after all renderers, so they cover them regardless of sorting layers.
    for (const CanvasBatch& batch : batches) {
        if (ShowsCanvas(camera, *batch.root)) DrawGraphics(batch, &camera, target, clip);
    }
    return seen;
}

// Late-bound sprites that enabled renderers and images hold ask for their atlases before the
// drawing, so an atlas delivered at once is drawn in this frame already.
void AskForMissingAtlases(World& world, const std::vector<CanvasBatch>& batches) {
    const std::int64_t frame = world.GetClock().frameCount();
    for (Renderer* renderer : Renderer::AllIn(world)) {
        auto* spriteRenderer = dynamic_cast<SpriteRenderer*>(renderer);
        // The test is whether the renderer could be drawn, not whether a camera sees it, so
        // sprites out of view ask for their atlases too.
        if (!spriteRenderer || !Drawable(*renderer)) continue;
        if (const auto& sprite = spriteRenderer->GetSprite(); sprite && sprite->IsLateBound())
            AtlasRegistry::Need(*sprite, frame);
    }
    for (const CanvasBatch& batch : batches)
        for (Graphic* graphic : batch.graphics) {
            auto* image = dynamic_cast<Image*>(graphic);
            if (!image || !image->IsActiveAndEnabled()) continue;
            if (const auto& sprite = image->sprite(); sprite && sprite->IsLateBound()) AtlasRegistry::Need(*sprite, frame);
        }
}

std::vector<CanvasBatch> PrepareCanvases(const World& world) {
    auto batches = CanvasBatch::Collect(world);
    for (CanvasBatch& batch : batches) {
        // The root is placed before its graphics rebuild, so meshes are built against the current
        // placement.
        batch.root->UpdatePlacement();
        for (Graphic* graphic : batch.graphics) graphic->Rebuild();
    }
    return batches;
}

}  // namespace

World::HookId RenderSystem::Install(World& world) {
    return world.AddPhaseHook(FramePhase::Render, "render", [&world] { RenderFrame(world); });
}

std::vector<Renderer*> RenderSystem::RenderCamera(Camera& camera, Framebuffer& target) {
    const auto batches = PrepareCanvases(camera.GetWorld());
    AskForMissingAtlases(camera.GetWorld(), batches);
    return DrawCamera(camera, target, batches);
}

void RenderSystem::RenderFrame(World& world) {
    ParticleSystem::SimulateAll(world);
    const auto batches = PrepareCanvases(world);
    AskForMissingAtlases(world, batches);

    Framebuffer& screen = Framebuffer::Screen();
    screen.Clear({0, 0, 0, 1});

    auto cameras = Camera::AllIn(world);
    // Cameras with a target texture go first, so a screen camera that shows such a texture gets
    // this frame's picture. The stable sort keeps the incoming order for equal depths.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aOff = a->GetTargetTexture() != nullptr, bOff = b->GetTargetTexture() != nullptr;
        if (aOff != bOff) return aOff;
        return a->GetDepth() < b->GetDepth();
    });
    // The union over all cameras: being seen by one is enough to count as visible.
    std::unordered_set<const Renderer*> seen;
    for (Camera* camera : cameras) {
        const auto& texture = camera->GetTargetTexture();
        Framebuffer& target = texture ? texture->Pixels() : screen;
        for (Renderer* renderer : DrawCamera(*camera, target, batches)) seen.insert(renderer);
    }

    const Rect whole{0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    for (const CanvasBatch& batch : batches) {
        if (batch.root->DrawsOverScreen()) DrawGraphics(batch, nullptr, screen, whole);
    }

    std::vector<Ref<Renderer>> changed;
    // A renderer that was disabled since the last frame is still listed here but missing from the
    // seen set, so it turns invisible like one that left the view.
    for (Renderer* renderer : Renderer::AllIn(world)) {
        const bool visible = seen.count(renderer) > 0;
        if (visible == renderer->visible_) continue;
        renderer->visible_ = visible;
        changed.emplace_back(renderer);
    }
    // Scripts may add, remove or destroy things from these hooks; each change was settled first.
    for (const Ref<Renderer>& ref : changed) {
        // An earlier handler may have destroyed this renderer; the Ref then yields null, where a
        // raw pointer would dangle.
        Renderer* renderer = ref.Get();
        if (!renderer) continue;
        if (renderer->visible_) {
            SendToBehaviours(renderer->GetSceneObject(), "OnBecameVisible", [](Behaviour& b) { b.OnBecameVisible(); });
        } else {
            SendToBehaviours(renderer->GetSceneObject(), "OnBecameInvisible", [](Behaviour& b) { b.OnBecameInvisible(); });
        }
    }
}

}  // namespace engine
