#pragma once
// Base of the UI's visible elements: a coloured mesh over the element's RectTransform, drawn
// with the nearest canvas above it, and a hit target for pointer rays over its rectangle while
// raycastTarget is on.
//
// The mesh is rebuilt by the frame's render step when the vertices were marked changed
// (SetVerticesDirty, also called when the colour or the rectangle's size changes). Subclasses
// shape it through the fill operations: OnFillVBO on the legacy path (the default), else
// OnPopulateMesh; the default legacy fill asks OnPopulateMesh. Vertices come in quads of four
// in the element's local space: a graphic's own rectangle is bottom-left, top-left, top-right,
// bottom-right; text quads keep the layout's order, upper-left, upper-right, lower-right,
// lower-left (docs/text.md). After the fill, every component on the object that is a
// MeshModifier edits the mesh, in component order. Subclasses that override Awake or OnEnable
// call the base first.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/assets/Color32.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/CallbackList.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Sprite;

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
};

class Graphic : public Behaviour {
public:
    Graphic();
    ~Graphic() override;

    Color GetColor() const { return color_; }
    void SetColor(Color color);
    bool GetRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& GetRectTransform();
    // The nearest enabled canvas at or above the element, or null.
    Canvas* GetCanvas() const;

    // Change marks: the next render step rebuilds what was marked.
    virtual void SetAllDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool IsVerticesDirty() const { return verticesDirty_; }

    // Called at every SetVerticesDirty, after the mark, in the order registered. A callback may
    // register or unregister callbacks; that counts from the next call on.
    using DirtyCallbackId = CallbackList<>::Id;
    DirtyCallbackId RegisterDirtyVerticesCallback(std::function<void()> callback);
    void UnregisterDirtyVerticesCallback(DirtyCallbackId id);
    bool IsMaterialDirty() const { return materialDirty_; }

    // Rebuilds the mesh when marked (or when the rectangle's size changed, which marks it).
    void Rebuild();
    const std::vector<UIVertex>& GetMesh() const { return mesh_; }
    // How often the mesh was rebuilt.
    int GetRebuildCount() const { return rebuildCount_; }

    // The pointer hit test: active and enabled, raycastTarget on, the point on the rectangle
    // (RectTransform::ContainsScreenPoint) and IsRaycastLocationValid.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera);
    // The hit filter subclasses narrow the rectangle with; true by default.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera);

    // The sprite whose texture the mesh shows through uv0, tinted by the vertex colours; null
    // draws the colours alone. IsWaitingForSprite: the graphic draws nothing for now.
    virtual std::shared_ptr<Sprite> GetDrawnSprite() const { return nullptr; }
    virtual bool IsWaitingForSprite() const { return false; }

    void Awake() override;
    void OnEnable() override;

protected:
    // The rectangle as one quad in the colour.
    virtual void OnPopulateMesh(std::vector<UIVertex>& vertices);
    virtual void OnFillVBO(std::vector<UIVertex>& vbo);

    bool useLegacyMeshGeneration_ = true;

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    CallbackList<> dirtyVerticesCallbacks_;
    bool verticesDirty_ = false;
    bool materialDirty_ = false;
    Rect builtRect_{};
    std::vector<UIVertex> mesh_;
    int rebuildCount_ = 0;
};

}  // namespace engine
