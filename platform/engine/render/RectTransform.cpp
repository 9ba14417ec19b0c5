/*
 * Derives a UI element's rectangle on demand from its anchors, pivot and size delta. No rectangle
 * is cached, so each query walks up through the parents for as long as they have rectangles of
 * their own. The Transform's local position is the only stored placement; the anchored position is
 * worked out from it and written back to it. The anchor, pivot and size setters therefore share
 * one path: save the anchored positions of the subtree, change the field, then write new local
 * positions.
 */
#include "platform/engine/render/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

namespace {

// Lists an element before its descendants, the order the write-back relies on. The walk stops at a
// child without a RectTransform: anything below that child has no parent rectangle, so a change up
// here cannot move its anchor reference.
void CollectAnchored(RectTransform& at, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(&at, at.GetAnchoredPosition());
    for (Transform* child : at.GetTransform().Children()) {
        if (auto* rect = child->GetSceneObject().GetComponent<RectTransform>()) CollectAnchored(*rect, out);
    }
}

// Each axis has its own factor. A pivot outside 0 to 1 extrapolates past the anchors instead of
// sticking to them.
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

RectTransform& RectTransform::GetOrAdd(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::GetParentRect() const {
    Transform* parent = GetTransform().GetParent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
    Vector2 size = sizeDelta_;
    if (RectTransform* parent = GetParentRect()) {
        // Recursion ends at the first ancestor without a parent rectangle, whose size is just its
        // size delta. For example, a parent width of 200, anchors 0.25 to 0.75 and a size delta of
        // 10 give 200 * 0.5 + 10 = 110; with pivot 0.5 the rectangle starts at x = -55.
        const Rect parentRect = parent->GetRect();
        size.x += parentRect.width * (anchorMax_.x - anchorMin_.x);
        size.y += parentRect.height * (anchorMax_.y - anchorMin_.y);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = GetParentRect();
    if (!parent) return {0, 0};
    const Rect parentRect = parent->GetRect();
    const Vector2 at = LerpUnclamped(anchorMin_, anchorMax_, pivot_);
    // With a parent rectangle from x = -100 and 200 wide, anchors 0 to 1 and pivot 0.25 put the
    // reference at -100 + 200 * 0.25 = -50.
    return {parentRect.x + parentRect.width * at.x, parentRect.y + parentRect.height * at.y};
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector3 local = GetTransform().GetLocalPosition();
    const Vector2 reference = AnchorReference();
    return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Transform& transform = GetTransform();
    const Vector3 local = transform.GetLocalPosition();
    const Vector2 reference = AnchorReference();
    // The local z is carried over, since anchoring works in x and y only.
    transform.SetLocalPosition({reference.x + position.x, reference.y + position.y, local.z});
}

template <class F>
void RectTransform::KeepAnchoredPositions(F&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> saved;
    // Must run before the change: anchored positions are computed from the current rectangles, so
    // reading them afterwards would give shifted values.
    CollectAnchored(*this, saved);
    change();
    // Parents first, so each element is placed against its parent's new rectangle.
    for (auto& [rect, position] : saved) rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    KeepAnchoredPositions([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    KeepAnchoredPositions([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    KeepAnchoredPositions([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    KeepAnchoredPositions([&] { sizeDelta_ = size; });
}

Vector2 RectTransform::GetOffsetMin() const {
    const Vector2 position = GetAnchoredPosition();
    return {position.x - sizeDelta_.x * pivot_.x, position.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::GetOffsetMax() const {
    const Vector2 position = GetAnchoredPosition();
    return {position.x + sizeDelta_.x * (1 - pivot_.x), position.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and position 0 the offsets are -50 and 50; setting the minimum to -30 is a change of 20,
// giving size delta 80 and position 10, so the offsets become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - GetOffsetMin();
    const Vector2 position = GetAnchoredPosition();
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition({position.x + change.x * (1 - pivot_.x), position.y + change.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - GetOffsetMax();
    const Vector2 position = GetAnchoredPosition();
    // The mirror case: size grows by the change and the position moves by the pivot's share of it,
    // which keeps the lower-left corner still.
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition({position.x + change.x * pivot_.x, position.y + change.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = 0;
    if (RectTransform* parent = GetParentRect()) {
        const Rect parentRect = parent->GetRect();
        parentSize = i == 0 ? parentRect.width : parentRect.height;
    }
    // Solves the size formula of GetRect for the size delta on one axis, leaving the other as it
    // is. A wanted size of 300 in a parent of 200 with an anchor span of 0.5 needs 300 - 100 =
    // 200.
    Vector2 delta = sizeDelta_;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? delta.x : delta.y) = size - parentSize * span;
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Transform& transform = GetTransform();
    for (Vector3& corner : corners) corner = transform.TransformPoint(corner);
    return corners;
}

void RectTransform::Awake() {
    // The children were anchored to an empty rectangle at this object's origin until now.
    for (Transform* child : GetTransform().Children()) {
        if (RectTransform* rect = child->GetSceneObject().GetComponent<RectTransform>()) {
            // With no parent rectangle the anchor reference was zero, so the local x and y are the
            // anchored position to keep.
            const Vector3 local = child->GetLocalPosition();
            rect->SetAnchoredPosition({local.x, local.y});
        }
    }
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    const std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint, camera);
    if (!local) return false;
    const Rect r = GetRect();
    // All four edges count as inside, so a point on a shared edge hits both neighbours.
    return local->x >= r.x && local->x <= r.x + r.width && local->y >= r.y && local->y <= r.y + r.height;
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera) const {
    const Transform& transform = GetTransform();
    Vector3 world;
    if (!camera) {
        world = {screenPoint.x, screenPoint.y, transform.GetPosition().z};
    } else {
        const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
        const Vector3 normal = transform.GetForward();
        const float facing = Dot(ray.direction, normal);
        if (std::fabs(facing) < 1e-6f) return std::nullopt;  // looking along the plane
        // Ray and plane intersection: a plane 10 units ahead along its normal, met head-on by a
        // unit direction, gives 10 / 1 = 10. A negative result means the plane lies behind the
        // ray's origin.
        const float distance = Dot(transform.GetPosition() - ray.origin, normal) / facing;
        if (distance < 0) return std::nullopt;
        world = ray.origin + ray.direction * distance;
    }
    const Vector3 local = transform.InverseTransformPoint(world);
    return Vector2{local.x, local.y};
}

}  // namespace engine
