#pragma once
// The root of a UI tree. Graphics below a canvas draw with it; a nested canvas with
// overrideSorting starts its own place in the sorting, otherwise it draws with its parent
// canvas. Root canvases are placed each frame:
//   ScreenSpaceOverlay: the rect covers the screen in pixels (world x, y = screen pixels),
//     drawn over every camera's picture;
//   ScreenSpaceCamera: the rect fills the view of worldCamera at planeDistance and is drawn by
//     that camera (without a camera it acts as an overlay canvas);
//   WorldSpace: placed by its Transform like any object, drawn by every camera that shows its layer.
// A canvas brings a RectTransform with it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.h"

namespace engine {

class Camera;
class Transform;
class World;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    bool GetOverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int GetSortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    Camera* GetWorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float GetPlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    // UI units per screen pixel of a screen-space root canvas; > 0.
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // The nearest enabled canvas at or above `at`, or null.
    static Canvas* Of(const Transform& at);
    // No enabled canvas on an ancestor.
    bool IsRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* GetRootCanvas();
    // Screen-space overlay in effect: overlay mode, or camera mode without a camera.
    bool DrawsOverScreen() const;
    // The camera that shows this canvas's root and turns screen points into its plane; null for
    // a canvas drawn over the screen. World-space canvases without a camera use Camera::main().
    Camera* GetEventCamera();

    // Places a root screen-space canvas on the screen or in its camera's view (the frame's
    // render step does this for every root canvas).
    void UpdatePlacement();

    // Enabled canvases of the world on active objects, in the order they were enabled.
    static std::vector<Canvas*> AllIn(const World& world);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    float scaleFactor_ = 1;
};

}  // namespace engine
