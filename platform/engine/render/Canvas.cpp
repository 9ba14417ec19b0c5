/*
 * Tracks enabled canvases and fits root canvases to the screen or to their camera's view.
 * Placement runs on enabling and again when the render mode or scale factor changes on an active
 * canvas; it sizes the rect in canvas units, then scales and positions the transform so that the
 * rect covers the view. Walks up the parents decide which canvas is the root, and the root's mode
 * decides which camera events use.
 */
#include "platform/engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/core/World.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

Camera* Canvas::GetWorldCamera() const { return worldCamera_.Get(); }
void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (IsActiveAndEnabled()) UpdatePlacement();
}

// An unknown id falls back to the default layer instead of being stored.
void Canvas::SetSortingLayerID(int id) { sortingLayerId_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefaultId; }
std::string Canvas::GetSortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
void Canvas::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated test so that NaN is refused too; the factor is a divisor in the
    // placement.
    if (!(factor > 0)) throw std::invalid_argument("a canvas scale factor must be positive");
    scaleFactor_ = factor;
    if (IsActiveAndEnabled()) UpdatePlacement();
}

// The search includes the starting transform itself and skips disabled canvases, so the nearest
// enabled one wins.
Canvas* Canvas::Of(const Transform& at) {
    for (const Transform* node = &at; node; node = node->GetParent()) {
        for (Canvas* canvas : node->GetSceneObject().GetComponents<Canvas>()) {
            if (canvas->IsEnabled()) return canvas;
        }
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().GetParent();
    // Starts at the parent, as this canvas would otherwise find itself. Disabling every canvas
    // above makes a nested one a root.
    return !parent || !Of(*parent);
}

Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (const Transform* at = GetTransform().GetParent(); at; at = at->GetParent()) {
        for (Canvas* canvas : at->GetSceneObject().GetComponents<Canvas>()) {
            // No early exit: each enabled canvas higher up replaces the last, leaving the topmost.
            if (canvas->IsEnabled()) root = canvas;
        }
    }
    return root;
}

bool Canvas::DrawsOverScreen() const {
    // Camera mode without a live camera behaves as an overlay.
    return renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera_);
}

Camera* Canvas::GetEventCamera() {
    Canvas* root = GetRootCanvas();
    if (root->DrawsOverScreen()) return nullptr;
    if (Camera* camera = root->GetWorldCamera()) return camera;
    // A root in camera mode that has lost its camera has already returned null above, so it does
    // not fall back to the main camera.
    return Camera::main();
}

void Canvas::UpdatePlacement() {
    // Attachment is tested first because the root test reads the transform. Nested and world-space
    // canvases keep the placement they were given.
    if (!IsAttached() || !IsRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rect = RectTransform::GetOrAdd(GetSceneObject());
    Transform& transform = GetTransform();
    Camera* camera = DrawsOverScreen() ? nullptr : worldCamera_.Get();
    const float width = static_cast<float>(camera ? camera->GetPixelWidth() : Screen::width());
    const float height = static_cast<float>(camera ? camera->GetPixelHeight() : Screen::height());
    // Each rect value is written only when it differs, so repeated calls leave a settled rect
    // untouched.
    if (rect.GetAnchorMin() != Vector2{0, 0}) rect.SetAnchorMin({0, 0});
    if (rect.GetAnchorMax() != Vector2{0, 0}) rect.SetAnchorMax({0, 0});
    if (rect.GetPivot() != Vector2{0.5f, 0.5f}) rect.SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen a factor of 2 gives a 960x540 rect, which the scale of 2 below brings
    // back to full size.
    const Vector2 size{width / scaleFactor_, height / scaleFactor_};
    if (rect.GetSizeDelta() != size) rect.SetSizeDelta(size);
    if (!camera) {
        transform.SetRotation({});
        transform.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
        // The pivot is the centre, so half the size puts the lower left corner at the origin, one
        // world unit per pixel.
        transform.SetPosition({width / 2, height / 2, 0});
        return;
    }
    // World units per screen pixel at the plane, so the rect fills the camera's view there.
    const Transform& eye = camera->GetTransform();
    const float viewHeight = camera->IsOrthographic()
                                 ? 2 * camera->GetOrthographicSize()
                                 : 2 * planeDistance_ * std::tan(camera->GetFieldOfView() * kDeg2Rad * 0.5f);
    // With orthographic size 5, height 1000 and factor 2, the unit is 10 / 1000 * 2 = 0.02; the
    // rect is 500 high and so spans 10 units, the whole view. A height of zero collapses the scale
    // instead of dividing by it.
    const float unit = height > 0 ? viewHeight / height * scaleFactor_ : 0;
    transform.SetRotation(eye.GetRotation());
    transform.SetLocalScale({unit, unit, unit});
    transform.SetPosition(eye.GetPosition() + eye.GetForward() * planeDistance_);
}

std::vector<Canvas*> Canvas::AllIn(const World& world) {
    auto& canvases = Enabled();
    // Clears dead references before the loop dereferences them.
    std::erase_if(canvases, [](const Ref<Canvas>& ref) { return !ref; });
    std::vector<Canvas*> found;
    for (const Ref<Canvas>& ref : canvases) {
        if (&ref->GetWorld() == &world && ref->IsActiveAndEnabled()) found.push_back(ref.Get());
    }
    return found;
}

void Canvas::Awake() { RectTransform::GetOrAdd(GetSceneObject()); }

void Canvas::OnEnable() {
    Enabled().emplace_back(this);
    // Places the canvas at once, since changes made while it was inactive skipped this step.
    UpdatePlacement();
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Canvas>& ref) { return !ref || ref.Get() == this; });
}

}  // namespace engine
