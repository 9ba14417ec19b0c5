#pragma once
// Base of everything a camera draws. A renderer has its own enabled flag (it is no Behaviour),
// a place in the sorting (sorting layer, then order in the layer), world bounds the cameras
// cull against, and a visible flag the render step keeps: visible while some enabled camera
// saw it in the last rendered frame. When that flag changes, the object's Behaviours get
// OnBecameVisible or OnBecameInvisible (RenderSystem). A disabled renderer, or one on an
// inactive object, counts as seen by no camera.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Camera;
class Material;
class Framebuffer;
class World;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int GetSortingLayerID() const { return sortingLayerId_; }
    // An unknown id falls back to the default layer (SortingLayer).
    void SetSortingLayerID(int id);
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    // The material asset it draws with, shared with whoever else names it. Setting it drops the
    // renderer's own copy.
    const std::shared_ptr<Material>& GetBaseMaterial() const { return baseMaterial_; }
    void SetBaseMaterial(std::shared_ptr<Material> material);
    // The renderer's own copy of the base material, made on first access (a "Default" material
    // when there is no base), so changing it leaves the base and other renderers as they are.
    const std::shared_ptr<Material>& GetOwnMaterial();
    bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }

    // Seen by a camera in the last rendered frame.
    bool IsVisible() const { return visible_; }

    // Axis-aligned world bounds of what it draws.
    virtual Bounds GetBounds() const = 0;
    // Draws into the camera's target, clipped to `clip` (target pixels). The default draws
    // nothing: such a renderer still takes part in culling and visibility.
    virtual void Draw(const Camera& camera, Framebuffer& target, Rect clip) const;

    // Renderers of the world that ever woke and still exist, in creation order of waking.
    static std::vector<Renderer*> AllIn(const World& world);

    void Awake() final;

private:
    friend class RenderSystem;

    bool enabled_ = true;
    std::shared_ptr<Material> baseMaterial_;
    std::shared_ptr<Material> ownMaterial_;
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
    bool visible_ = false;
};

}  // namespace engine
