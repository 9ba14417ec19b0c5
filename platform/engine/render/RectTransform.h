#pragma once
// The rectangle of a UI element. It lives beside the object's Transform rather than replacing
// it: the Transform keeps the placement (its local position is the pivot's place in the
// parent), and this component adds the rectangle around the pivot, relative to the parent's
// RectTransform.
//
//   rect size         = parent size * (anchorMax - anchorMin) + sizeDelta
//   anchor reference  = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   anchoredPosition  = local position (x, y) - anchor reference
//
// Without a RectTransform on the parent the parent's rectangle counts as empty at its origin.
// Changing anchors, pivot or size keeps the anchored position of this element and of every
// element below it (their local positions follow), as layout would; so does the parent gaining
// its rectangle (a canvas's, made when the canvas wakes after a scene placed its children). Moving the Transform
// directly moves the anchored position with it.
#include <array>
#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Camera;
class SceneObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's RectTransform, added when it has none.
    static RectTransform& GetOrAdd(SceneObject& object);

    Vector2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 GetPivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Makes the rect's size along the axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In local space, around the pivot.
    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The RectTransform of the parent object, or null.
    RectTransform* GetParentRect() const;

    void Awake() override;

    // Whether the screen point falls on the rectangle: for a null camera screen pixels are world
    // x, y (a canvas drawn over the screen); with a camera, its ray through the point is met with
    // the rectangle's plane.
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;
    // The screen point as a point of the rectangle's local space (around the pivot), met the same
    // way; none when the camera's ray runs along the rectangle's plane or meets it behind the camera.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera) const;

private:
    Vector2 AnchorReference() const;
    // Runs `change`, then puts this element and those below it back at their anchored positions.
    template <class F> void KeepAnchoredPositions(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
