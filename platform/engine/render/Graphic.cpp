/*
 * Keeps a UI element's mesh in step with its colour and rectangle. Setters only set dirty marks;
 * Rebuild later compares the rectangle, runs the fill and lets the object's modifiers edit the
 * result. Raycast reads the live rectangle and not the mesh, so it doesn't depend on a rebuild.
 */
#include "platform/engine/render/Graphic.h"

#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/MeshModifier.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform& Graphic::GetRectTransform() { return RectTransform::GetOrAdd(GetSceneObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetTransform()); }

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

// The mark is set first, so callbacks already see the graphic as dirty.
void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    dirtyVerticesCallbacks_.Invoke();
}

Graphic::DirtyCallbackId Graphic::RegisterDirtyVerticesCallback(std::function<void()> callback) {
    return dirtyVerticesCallbacks_.Add(std::move(callback));
}

void Graphic::UnregisterDirtyVerticesCallback(DirtyCallbackId id) { dirtyVerticesCallbacks_.Remove(id); }
void Graphic::SetMaterialDirty() { materialDirty_ = true; }

// The rectangle is compared by position as well as size, because the vertices hold its x and y. A
// change goes through SetVerticesDirty so that registered callbacks hear of it too.
void Graphic::Rebuild() {
    const Rect rect = GetRectTransform().GetRect();
    if (rect.width != builtRect_.width || rect.height != builtRect_.height || rect.x != builtRect_.x ||
        rect.y != builtRect_.y) {
        builtRect_ = rect;
        SetVerticesDirty();
    }
    materialDirty_ = false;
    if (!verticesDirty_) return;
    // Cleared before the fill, so a mark set during the fill or by a modifier survives to the next
    // Rebuild.
    verticesDirty_ = false;
    mesh_.clear();
    if (useLegacyMeshGeneration_) {
        OnFillVBO(mesh_);
    } else {
        OnPopulateMesh(mesh_);
    }
    const SceneObject& object = GetSceneObject();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        auto* modifier = dynamic_cast<MeshModifier*>(&component);
        if (modifier && !component.IsDestroyed()) modifier->ModifyMesh(mesh_);
    }
    ++rebuildCount_;
}

// Clears the list itself, so an override can call it first and then reshape exactly four vertices.
void Graphic::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    vertices.clear();
    const Rect r = GetRectTransform().GetRect();
    const Color32 color = Color32::FromColor(color_);
    vertices.push_back({{r.x, r.y, 0}, color, {0, 0}});
    vertices.push_back({{r.x, r.y + r.height, 0}, color, {0, 1}});
    vertices.push_back({{r.x + r.width, r.y + r.height, 0}, color, {1, 1}});
    vertices.push_back({{r.x + r.width, r.y, 0}, color, {1, 0}});
}

void Graphic::OnFillVBO(std::vector<UIVertex>& vbo) { OnPopulateMesh(vbo); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) {
    // The cheap flags are tested before the rectangle, and the subclass filter runs last, only for
    // points on it.
    if (!IsActiveAndEnabled() || !raycastTarget_) return false;
    if (!GetRectTransform().ContainsScreenPoint(screenPoint, eventCamera)) return false;
    return IsRaycastLocationValid(screenPoint, eventCamera);
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) { return true; }

void Graphic::Awake() { RectTransform::GetOrAdd(GetSceneObject()); }

void Graphic::OnEnable() { SetAllDirty(); }

}  // namespace engine
