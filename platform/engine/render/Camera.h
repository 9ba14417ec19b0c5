#pragma once
// A view into the world. It looks along its transform's forward (+z) axis with up along the
// transform's up, draws into its target texture or else the screen, over the part of that target
// its normalised viewport `rect` names. Enabled cameras on active objects are drawn each frame
// in depth order (RenderSystem).
//
// Coordinates: viewport points run 0..1 from the bottom-left of the camera's rect; screen points
// are target pixels from the bottom-left of the target; the z of both is the distance in world
// units in front of the camera, along its forward axis.
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"

namespace engine {

class RenderTexture;
class World;

// How a camera starts its drawing. Headless there is no sky: Skybox fills with the background
// colour like SolidColor. Depth and Nothing leave the pixels as they are.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" of the current world, or null.
    static Camera* main();
    // Enabled cameras on active objects of the current world, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    static std::vector<Camera*> AllIn(const World& world);

    CameraClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    bool IsOrthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the visible height in world units, for orthographic views.
    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical field of view in degrees, for perspective views.
    float GetFieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float GetNearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float GetFarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }

    // Width over height: of the pixel rect unless set; ResetAspect goes back to that.
    float GetAspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // Drawing order among cameras: lower depth draws first.
    float GetDepth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Normalised viewport rectangle; clamped to 0..1 when turned into pixels.
    Rect GetRect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Bit i set: objects of layer i are drawn.
    int GetCullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture_ = std::move(target); }
    // Pixel size of what it draws into: the target texture, else the screen.
    int GetTargetWidth() const;
    int GetTargetHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the point (its z is ignored): along the view axis for an
    // orthographic camera, away from the camera's position for a perspective one.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Whether any part of the world box lies inside the view volume (near to far).
    bool Sees(const Bounds& bounds) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1u << layer)) != 0; }

    // Draws the camera once, now, into its target (or the screen), outside the frame's drawing.
    // Raises no visibility events. Needs the camera on an object (std::logic_error otherwise).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space: x right, y up, z forward, from the camera's position and rotation.
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 local) const;
    float HalfHeightAt(float distance) const;

    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.0f};
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    float aspect_ = 0;  // 0: from the pixel rect
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    int cullingMask_ = -1;
    std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
