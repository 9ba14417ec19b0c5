/*
 * Derives world placement from stored local values by recursing through parent_ to the root, and
 * turns world-space writes back into local ones through the parent's inverse. Changes of placement
 * end in Touch, which stamps this transform but not its descendants, as ChangedSince walks up the
 * ancestors. World carries out moves between parents and supplies the sibling lists; SetParent
 * checks the request before handing over to it.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

namespace engine {

namespace {
// A zero scale axis flattens space; reading back through it gives 0 rather than infinities.
Vector3 DivideScale(Vector3 v, Vector3 scale) {
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0, scale.z != 0 ? v.z / scale.z : 0};
}
}  // namespace

Transform::Transform() = default;

Vector3 Transform::GetPosition() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Touch();
}

Quaternion Transform::GetRotation() const {
    return parent_ ? Normalized(parent_->GetRotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // Undoes the parent's rotation on the left, so the product parent * local in GetRotation gives
    // the requested rotation again.
    localRotation_ = Normalized(parent_ ? Inverse(parent_->GetRotation()) * rotation : rotation);
    Touch();
}

Vector3 Transform::GetLossyScale() const {
    return parent_ ? Scale(parent_->GetLossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    const Vector3 inParent = localRotation_ * Scale(localScale_, point) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    // Undoes TransformPoint's steps in reverse: position, rotation, scale. With no parent or
    // rotation, position 1 and scale 2 on x, local 3 maps to 3 * 2 + 1 = 7, and back as (7 - 1) /
    // 2 = 3.
    return DivideScale(Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    const Vector3 inParent = localRotation_ * Scale(localScale_, vector);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(vector) : vector;
    return DivideScale(Inverse(localRotation_) * inParent, localScale_);
}

Vector3 Transform::TransformDirection(Vector3 direction) const { return GetRotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Inverse(GetRotation()) * direction;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 forward = target - GetPosition();
    // The limit is on the squared length, so a target closer than about 1e-6 units gives no usable
    // direction and leaves the rotation as it is.
    if (SqrMagnitude(forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.GetPosition(), worldUp); }

void Transform::Rotate(Vector3 degrees, bool worldSpace) {
    if (worldSpace) {
        SetRotation(Euler(degrees) * GetRotation());
    } else {
        localRotation_ = Normalized(localRotation_ * Euler(degrees));
        Touch();
    }
}

void Transform::Translate(Vector3 offset, bool worldSpace) {
    // A local offset is rotated but not scaled, so its length counts in world units even under a
    // scaled parent.
    SetPosition(GetPosition() + (worldSpace ? offset : TransformDirection(offset)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    SceneObject& self = GetSceneObject();
    if (self.IsBeingDestroyed() || self.IsDestroyed()) {
        throw std::logic_error("cannot move '" + self.GetName() + "': it is being destroyed");
    }
    if (parent) {
        if (&parent->GetWorld() != &GetWorld()) {
            throw std::invalid_argument("cannot move '" + self.GetName() + "' under an object of another world");
        }
        if (parent->GetSceneObject().IsBeingDestroyed() || parent->IsDestroyed()) {
            throw std::logic_error("cannot move '" + self.GetName() + "' under '" + parent->GetSceneObject().GetName() +
                                   "': it is being destroyed");
        }
        // IsChildOf counts the transform itself, so this also refuses an object as its own parent.
        // A cycle would leave GetRoot and the world reads walking up without end.
        if (parent->IsChildOf(*this)) {
            throw std::invalid_argument("cannot move '" + self.GetName() + "' under its own descendant '" +
                                        parent->GetSceneObject().GetName() + "'");
        }
    }
    // Read before Reparent, since these values are derived through the old parent.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    GetWorld().Reparent(*this, parent);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 2 under a parent of lossy scale 4 gives local 0.5; on an axis where the
        // parent's is 0 the local scale becomes 0.
        localScale_ = parent_ ? DivideScale(scale, parent_->GetLossyScale()) : scale;
        Touch();
    }
    // Comes last, so that activation hooks see the final placement.
    GetWorld().RefreshActivation(self);
}

Transform& Transform::GetRoot() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range for '" +
                                GetSceneObject().GetName() + "' with " + std::to_string(children_.size()) +
                                " children");
    }
    return *children_[index];
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = GetWorld().SiblingsOf(const_cast<Transform&>(*this));
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = GetWorld().SiblingsOf(*this);
    // Taking it out first makes index a place among the remaining siblings. The list must contain
    // this transform, as erase needs an existing element.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// The count still includes this transform: in a list of three it passes 3, which is clamped to 2
// after the removal.
void Transform::SetAsLastSibling() { SetSiblingIndex(GetWorld().SiblingsOf(*this).size()); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" reads as "a/b".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        // The first child of that name wins; the search does not return to a later namesake if the
        // rest of the path fails below it.
        for (const Transform* child : at->children_) {
            if (child->GetSceneObject().GetName() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    // An empty path, or one of slashes only, never leaves this transform and gives null.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
