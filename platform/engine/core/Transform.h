#pragma once
// Placement of a scene object and its place in the hierarchy. Local values are stored; world
// values are derived through the parent chain on every read.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform();

    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        Touch();
    }
    Quaternion GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = Normalized(rotation);
        Touch();
    }
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        Touch();
    }
    // Degrees, each read back in [0, 360).
    Vector3 GetLocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Euler(degrees);
        Touch();
    }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return EulerAngles(GetRotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    // World scale, exact without skew (rotated parents with non-uniform scale skew a child).
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const { return GetRotation() * kVector3Forward; }
    Vector3 GetRight() const { return GetRotation() * kVector3Right; }
    Vector3 GetUp() const { return GetRotation() * kVector3Up; }

    // Local to world: points take position, rotation and scale; vectors rotation and scale;
    // directions rotation only. The Inverse forms go from world to local.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    // Turns the forward axis toward the target, the up axis toward worldUp.
    void LookAt(Vector3 target, Vector3 worldUp = kVector3Up);
    void LookAt(const Transform& target, Vector3 worldUp = kVector3Up);
    // Rotates by Euler degrees about the local axes, or the world axes when worldSpace.
    void Rotate(Vector3 degrees, bool worldSpace = false);
    void Translate(Vector3 offset, bool worldSpace = false);

    // Hierarchy. SetParent(nullptr) moves to the root. With worldPositionStays the world
    // position, rotation and scale are kept, else the local values are. Activation hooks run
    // when the move changes whether the object is active in the hierarchy.
    Transform* GetParent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& GetRoot();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    std::size_t GetChildCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;  // std::out_of_range past the end
    const std::vector<Transform*>& Children() const { return children_; }
    // Position among its siblings (or among the roots).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or descendant by a "a/b/c" path; inactive ones included; null when missing.
    Transform* Find(std::string_view path) const;

    // One clock for all transforms, ticking at every change of a transform's local values or
    // parent. World values read at clock time `t` can only differ now when the transform or an
    // ancestor changed after `t`: a watcher of many transforms (a physics scene) tells the
    // unmoved ones by a stamp instead of deriving their world values again.
    static std::uint64_t Clock() { return clock_.load(std::memory_order_relaxed); }
    bool ChangedSince(std::uint64_t t) const {
        for (const Transform* at = this; at; at = at->parent_) {
            if (at->changed_ > t) return true;
        }
        return false;
    }
    // Where ChangedSince reads this transform, for a sweep over many to fetch ahead.
    const void* StampAddress() const { return &changed_; }

private:
    friend class World;

    // Relaxed is enough: a world and its transforms are used by one thread at a time.
    void Touch() { changed_ = clock_.fetch_add(1, std::memory_order_relaxed) + 1; }

    static inline std::atomic<std::uint64_t> clock_{0};

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::uint64_t changed_ = 0;
    std::vector<Transform*> children_;
};

}  // namespace engine
