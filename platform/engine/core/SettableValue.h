#pragma once
// Native values written into a stored field or property by name (a scene's property variants):
// the field's exact declared type, so a writer can pick its value by type identity, and the
// conversion of a std::any into that type.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/TypeName.h"

namespace engine {

struct ValueType {
    // The declared C++ type itself: int apart from other widths and from enumerations, float
    // apart from double, Ref<Sprite> apart from Ref<Object>.
    const std::type_info* type = nullptr;
    // For a reference to an engine object (Ref<T>, or std::shared_ptr<T> of an asset): T. A
    // writer gives such a field a Ref<Object>, which must name an object of kind T.
    const std::type_info* referred = nullptr;

    bool Is(const std::type_info& other) const { return type && *type == other; }
    // A reference whose kind is strictly derived from the engine's base object kind.
    bool RefersToDerivedObject() const { return referred && *referred != typeid(Object); }
};

namespace detail {

template <class V>
struct ReferredObject {
    using type = void;
};
template <class T>
struct ReferredObject<Ref<T>> {
    using type = T;
};
template <class T>
struct ReferredObject<std::shared_ptr<T>> {
    using type = std::conditional_t<std::is_base_of_v<Object, T>, T, void>;
};

[[noreturn]] inline void ThrowRefused(const std::string& wanted, const std::string& given) {
    throw std::invalid_argument("expects " + wanted + ", got " + given);
}

}  // namespace detail

template <class V>
ValueType ValueTypeOf() {
    using T = typename detail::ReferredObject<V>::type;
    if constexpr (std::is_void_v<T>) return {&typeid(V), nullptr};
    else return {&typeid(V), &typeid(T)};
}

// The value as V: an empty value gives V's zero (a default-constructed V), a value of type V
// itself, and for references a Ref<Object> naming an object of V's kind (or nothing).
template <class V>
V ValueFromAny(const std::any& value) {
    if (!value.has_value()) return V{};
    if (const V* same = std::any_cast<V>(&value)) return *same;
    using T = typename detail::ReferredObject<V>::type;
    if constexpr (!std::is_void_v<T>) {
        if (const Ref<Object>* ref = std::any_cast<Ref<Object>>(&value)) {
            Object* object = ref->Get();
            if (!object) return V{};
            T* typed = dynamic_cast<T*>(object);
            if (!typed) detail::ThrowRefused("a " + ShortTypeName(typeid(T)), "a " + ShortTypeName(typeid(*object)));
            if constexpr (std::is_same_v<V, Ref<T>>) {
                return V(typed);
            } else {
                std::shared_ptr<T> owned = std::dynamic_pointer_cast<T>(object->SharedOwner());
                if (!owned) detail::ThrowRefused("an asset held by the engine", "'" + object->GetName() + "'");
                return owned;
            }
        }
    }
    detail::ThrowRefused("a " + ShortTypeName(typeid(V)), "a " + ShortTypeName(value.type()));
}

}  // namespace engine
