#pragma once
// Base of every engine object, and the weak handle the rest of the system keeps.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed
// or freed, so a Ref can never reach freed memory.
struct Liveness {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return id_; }
    const std::string& GetName() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // True once destroyed: every Ref to it then reads as absent, even before its memory goes.
    bool IsDestroyed() const { return liveness_->object == nullptr; }

    const std::shared_ptr<detail::Liveness>& Liveness() const { return liveness_; }

    // For objects owned through std::shared_ptr (assets): a new owner of this object, so whoever
    // is handed a plain pointer can keep it. Null for objects the world owns.
    virtual std::shared_ptr<Object> SharedOwner() { return nullptr; }

protected:
    // Marks the object as gone for every Ref; the owner frees the memory later.
    void MarkDestroyed() { liveness_->object = nullptr; }

private:
    std::int64_t id_;
    std::string name_;
    std::shared_ptr<detail::Liveness> liveness_;
};

// Weak handle to an engine object: absent once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : liveness_(object ? object->Liveness() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : liveness_(other.Liveness()) {}

    T* Get() const {
        if (!liveness_ || !liveness_->object) return nullptr;
        return static_cast<T*>(liveness_->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The object as U when it is alive and of that type, else null.
    template <class U>
    U* As() const { return dynamic_cast<U*>(static_cast<Object*>(Get())); }

    const std::shared_ptr<detail::Liveness>& Liveness() const { return liveness_; }
    void Reset() { liveness_.reset(); }

private:
    std::shared_ptr<detail::Liveness> liveness_;
};

}  // namespace engine
