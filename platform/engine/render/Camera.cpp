/*
 * Keeps a program-wide list of enabled cameras and converts points between world, camera, viewport
 * and screen space. A world point is first moved into camera space, then divided by the view's
 * extent at its depth to give a viewport point, then scaled into the clamped pixel rect; the
 * reverse conversions undo those steps in the opposite order. Picking rays are built on the
 * reverse path, while culling stops at camera space. Enabling and disabling edit the list, and
 * lookups by world also drop references that have died.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/World.h"

namespace engine {

namespace {
// Enabled cameras of every world, in enable order.
std::vector<Ref<Camera>>& Enabled() {
    // Created on the first call, so a camera can register without depending on the initialisation
    // order of globals in other files.
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::OnEnable() { Enabled().emplace_back(this); }

void Camera::OnDisable() {
    auto& cameras = Enabled();
    std::erase_if(cameras, [this](const Ref<Camera>& ref) { return !ref || ref.Get() == this; });
}

std::vector<Camera*> Camera::AllIn(const World& world) {
    auto& cameras = Enabled();
    // Dead references must go first, because the loop below dereferences each one. The result is a
    // separate vector, so a caller may enable or disable cameras while walking it.
    std::erase_if(cameras, [](const Ref<Camera>& ref) { return !ref; });
    std::vector<Camera*> found;
    for (const Ref<Camera>& ref : cameras) {
        if (&ref->GetWorld() == &world && ref->IsActiveAndEnabled()) found.push_back(ref.Get());
    }
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::TryCurrent();
    return world ? AllIn(*world) : std::vector<Camera*>{};
}

Camera* Camera::main() {
    for (Camera* camera : allCameras()) {
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

int Camera::GetTargetWidth() const { return targetTexture_ ? targetTexture_->width() : Screen::width(); }
int Camera::GetTargetHeight() const { return targetTexture_ ? targetTexture_->height() : Screen::height(); }

// Clamps the edges, not the size, so a rect that hangs off the target loses just the part outside.
// With x -0.25 and width 0.5 on a target 800 wide, the edges become 0 and 0.25, giving 200 pixels
// from 0. A negative size ends up as zero.
Rect Camera::GetPixelRect() const {
    const float w = static_cast<float>(GetTargetWidth());
    const float h = static_cast<float>(GetTargetHeight());
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// Halves round away from zero: half of a target 801 wide is 400.5 and reports 401.
int Camera::GetPixelWidth() const { return static_cast<int>(std::lround(GetPixelRect().width)); }
int Camera::GetPixelHeight() const { return static_cast<int>(std::lround(GetPixelRect().height)); }

float Camera::GetAspect() const {
    if (aspect_ > 0) return aspect_;
    const Rect pixels = GetPixelRect();
    // An empty pixel rect has no ratio, so 1 stands in and the division by zero is avoided.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform& transform = GetTransform();
    // Scale is left out, so scaling the camera's object does not change the depths or the size of
    // the view.
    return Inverse(transform.GetRotation()) * (world - transform.GetPosition());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
    const Transform& transform = GetTransform();
    return transform.GetPosition() + transform.GetRotation() * local;
}

// The field of view is the full vertical angle, hence the half: 60 degrees at distance 10 gives 10
// * tan(30°), about 5.77. An orthographic view has the same half height at every distance.
float Camera::HalfHeightAt(float distance) const {
    if (orthographic_) return orthographicSize_;
    return distance * std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 q = ToCameraSpace(world);
    const float halfH = HalfHeightAt(q.z);
    const float halfW = halfH * GetAspect();
    // With orthographic size 5 and aspect 2, a point 5 units to the right gives 5 / 20 + 0.5 =
    // 0.75. Behind a perspective camera z is negative, which mirrors x and y, so check z before
    // using them.
    return {q.x / (2 * halfW) + 0.5f, q.y / (2 * halfH) + 0.5f, q.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The z given sets both the depth and the extent; with z 0 a perspective camera returns its
    // own position for any x and y.
    const float halfH = HalfHeightAt(viewport.z);
    const float halfW = halfH * GetAspect();
    return FromCameraSpace({(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = GetPixelRect();
    // Needs a pixel rect with some width and height, since both are divisors.
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    if (orthographic_) return {origin, GetTransform().GetForward()};
    // The direction comes from the offset between near plane and camera, so a perspective camera
    // needs a near distance other than 0.
    return {origin, Normalized(origin - GetTransform().GetPosition())};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::Sees(const Bounds& bounds) const {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 e = bounds.extents;
        // The bits of i pick the signs: i = 5 (binary 101) takes +x, -y, +z. Turning the corners
        // into camera space lets the planes below be tested without rotating them.
        corners[i] = ToCameraSpace(bounds.center + Vector3{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y,
                                                           (i & 4) ? e.z : -e.z});
    }
    const float aspect = GetAspect();
    const float slope = orthographic_ ? 0.0f : std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    // Each plane as a signed distance, positive outside; the box is culled when all eight
    // corners lie outside one plane.
    auto outside = [&](auto&& distance) {
        for (const Vector3& c : corners) {
            // One corner on or inside the plane is enough to keep the box.
            if (distance(c) <= 0) return false;
        }
        return true;
    };
    // Left negative behind a perspective camera on purpose: the expression stays linear in z, so
    // each side test remains one flat plane through the camera's position.
    auto halfH = [&](const Vector3& c) { return orthographic_ ? orthographicSize_ : c.z * slope; };
    if (outside([&](const Vector3& c) { return nearClipPlane_ - c.z; })) return false;
    if (outside([&](const Vector3& c) { return c.z - farClipPlane_; })) return false;
    if (outside([&](const Vector3& c) { return c.x - halfH(c) * aspect; })) return false;
    if (outside([&](const Vector3& c) { return -c.x - halfH(c) * aspect; })) return false;
    if (outside([&](const Vector3& c) { return c.y - halfH(c); })) return false;
    if (outside([&](const Vector3& c) { return -c.y - halfH(c); })) return false;
    // No single plane has the whole box outside. A box near an edge of the view can pass while
    // lying just beyond it, so the test errs towards true.
    return true;
}

void Camera::Render() {
    // Checked before a target is chosen. Being enabled is not required here.
    if (!IsAttached() || IsDestroyed()) throw std::logic_error("cannot render a camera that is on no object");
    Framebuffer& target = targetTexture_ ? targetTexture_->Pixels() : Framebuffer::Screen();
    RenderSystem::RenderCamera(*this, target);
}

}  // namespace engine
