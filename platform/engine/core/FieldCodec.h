#pragma once
// Conversions between a stored field's C++ type and its JSON form in scenes and prefabs. Every
// supported type has a FieldCodec: Read (JSON -> value, std::invalid_argument naming what was
// expected), Write (value -> JSON), Remap (a copied value, references moved to the copies), and
// TypeName and Expected, which the scene format reference lists.
//
// Supported: bool, integers and enums, float and double, std::string (std::optional of it: null
// for none), Vector2/3/4, Color, Quaternion, Ref<SceneObject>, Ref<T> for components, Ref<Object> (whatever the id or asset
// reference names), std::vector of any of those and std::shared_ptr<std::vector<...>> (a list
// shared by reference). Elsewhere: records (StoredRecord.h), stored events (StoredEvent.h) and
// assets (assets/AssetFieldCodec.h).
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/ReferenceResolver.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/TypeName.h"

namespace engine {

enum class FieldKind {
    Bool,
    Integer,
    Number,
    Text,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Quaternion,
    Rect,
    ObjectReference,
    ComponentReference,
    List,
    EngineObjectReference,
    AssetReference,
    Record,
    Event,
};

namespace detail {
using Json = nlohmann::ordered_json;

// "expects <what>, got <value>" with the value cut short.
[[noreturn]] void ThrowFieldMismatch(const std::string& expected, const Json& got);
// "the number <value> is out of the <type> range".
[[noreturn]] void ThrowOutOfRange(const Json& got, const char* type);

// A JSON number as float or double: one beyond the type's range is refused rather than stored
// as infinity.
template <class V>
V ToFloating(const Json& value) {
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<V>::max())) {
        ThrowOutOfRange(value, sizeof(V) == sizeof(float) ? "float" : "double");
    }
    return static_cast<V>(number);
}
// Numbers from an array of `count` numbers or an object with those keys (missing keys: fallback).
void ReadFloats(const Json& value, const char* const* keys, std::size_t count, std::size_t required, float* out,
                const std::string& expected);
Color ReadColor(const Json& value);
Object* ResolveId(const Json& value, const ReferenceResolver& resolver);

// A reference reads back as its target's instance id, or null; a copy points to the copy of its
// target when the clone made one.
template <class T>
Json WriteRef(const Ref<T>& value) {
    if (!value) return nullptr;
    return value->GetInstanceID();
}
template <class T>
Ref<T> RemapRef(const Ref<T>& value, const ObjectRemap& remap) {
    if (!value) return value;
    auto found = remap.find(value.Get());
    if (found == remap.end()) return value;
    return static_cast<T*>(found->second);
}

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class V, class Enable = void>
struct FieldCodec {
    static constexpr bool supported = false;
};

template <>
struct FieldCodec<bool> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string TypeName() { return "bool"; }
    static std::string Expected() { return "a boolean"; }
    static bool Read(const detail::Json& value, const ReferenceResolver&) {
        if (!value.is_boolean()) detail::ThrowFieldMismatch(Expected(), value);
        return value.get<bool>();
    }
    static detail::Json Write(bool value) { return value; }
    static bool Remap(bool value, const ObjectRemap&) { return value; }
};

// Integers and enums (by their underlying value). Whole numbers written as 3.0 are accepted;
// values out of the type's range are refused rather than wrapped.
template <class V>
struct FieldCodec<V, std::enable_if_t<(std::is_integral_v<V> && !std::is_same_v<V, bool>) || std::is_enum_v<V>>> {
    using Stored = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Integer;
    static std::string TypeName() {
        if constexpr (std::is_enum_v<V>) return ShortTypeName(typeid(V));
        else if constexpr (std::is_same_v<V, int>) return "int";
        else return std::string(std::is_signed_v<V> ? "int" : "uint") + std::to_string(sizeof(V) * 8) + "_t";
    }
    static std::string Expected() {
        return "an integer in [" + std::to_string(std::numeric_limits<Stored>::min()) + ", " +
               std::to_string(std::numeric_limits<Stored>::max()) + "]";
    }
    static V Read(const detail::Json& value, const ReferenceResolver&) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<Stored>::max())) {
                return static_cast<V>(static_cast<Stored>(number));
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (InRange(static_cast<long double>(number))) return static_cast<V>(static_cast<Stored>(number));
        } else if (value.is_number_float()) {
            const double number = value.get<double>();
            if (std::isfinite(number) && std::trunc(number) == number && InRange(number)) {
                return static_cast<V>(static_cast<Stored>(number));
            }
        }
        detail::ThrowFieldMismatch(Expected(), value);
    }
    static detail::Json Write(V value) { return static_cast<Stored>(value); }
    static V Remap(V value, const ObjectRemap&) { return value; }

private:
    static bool InRange(long double number) {
        return number >= static_cast<long double>(std::numeric_limits<Stored>::min()) &&
               number <= static_cast<long double>(std::numeric_limits<Stored>::max());
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Number;
    static std::string TypeName() { return std::is_same_v<V, float> ? "float" : "double"; }
    static std::string Expected() { return "a number"; }
    static V Read(const detail::Json& value, const ReferenceResolver&) {
        if (!value.is_number()) detail::ThrowFieldMismatch(Expected(), value);
        return detail::ToFloating<V>(value);
    }
    static detail::Json Write(V value) { return value; }
    static V Remap(V value, const ObjectRemap&) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string TypeName() { return "std::string"; }
    static std::string Expected() { return "a text"; }
    static std::string Read(const detail::Json& value, const ReferenceResolver&) {
        if (!value.is_string()) detail::ThrowFieldMismatch(Expected(), value);
        return value.get<std::string>();
    }
    static detail::Json Write(const std::string& value) { return value; }
    static std::string Remap(const std::string& value, const ObjectRemap&) { return value; }
};

// A text that may be absent: null in the JSON, as a record's unnamed entry.
template <>
struct FieldCodec<std::optional<std::string>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string TypeName() { return "std::optional<std::string>"; }
    static std::string Expected() { return "a text, or null"; }
    static std::optional<std::string> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return std::nullopt;
        if (!value.is_string()) detail::ThrowFieldMismatch(Expected(), value);
        return FieldCodec<std::string>::Read(value, resolver);
    }
    static detail::Json Write(const std::optional<std::string>& value) {
        return value ? detail::Json(*value) : detail::Json(nullptr);
    }
    static std::optional<std::string> Remap(const std::optional<std::string>& value, const ObjectRemap&) { return value; }
};

// Vectors and quaternions: [x, y, ...] or {"x": .., "y": ..}.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                                      std::is_same_v<V, Vector4> || std::is_same_v<V, Quaternion>>> {
    static constexpr std::size_t count = sizeof(V) / sizeof(float);
    static constexpr bool supported = true;
    static constexpr FieldKind kind = std::is_same_v<V, Vector2>   ? FieldKind::Vector2
                                      : std::is_same_v<V, Vector3> ? FieldKind::Vector3
                                      : std::is_same_v<V, Vector4> ? FieldKind::Vector4
                                                                   : FieldKind::Quaternion;
    static std::string TypeName() { return ShortTypeName(typeid(V)); }
    static std::string Expected() {
        static const char* const shapes[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
        return std::string(std::is_same_v<V, Quaternion> ? "a quaternion " : "a vector ") + shapes[count];
    }
    static V Read(const detail::Json& value, const ReferenceResolver&) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        V result;
        detail::ReadFloats(value, keys, count, count, &result.x, Expected());
        return result;
    }
    static detail::Json Write(const V& value) {
        const float* at = &value.x;
        return detail::Json(std::vector<float>(at, at + count));
    }
    static V Remap(const V& value, const ObjectRemap&) { return value; }
};

// Colours: [r, g, b] or [r, g, b, a] in [0, 1], {"r": .., ...}, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string TypeName() { return "Color"; }
    static std::string Expected() { return "a colour [r, g, b, a] or \"#RRGGBBAA\""; }
    static Color Read(const detail::Json& value, const ReferenceResolver&) { return detail::ReadColor(value); }
    static detail::Json Write(const Color& value) { return detail::Json::array({value.r, value.g, value.b, value.a}); }
    static Color Remap(const Color& value, const ObjectRemap&) { return value; }
};

// Rectangles: [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..}.
template <>
struct FieldCodec<Rect> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Rect;
    static std::string TypeName() { return "Rect"; }
    static std::string Expected() { return "a rectangle [x, y, width, height]"; }
    static Rect Read(const detail::Json& value, const ReferenceResolver&) {
        static const char* const keys[] = {"x", "y", "width", "height"};
        Rect result;
        detail::ReadFloats(value, keys, 4, 4, &result.x, Expected());
        return result;
    }
    static detail::Json Write(const Rect& value) {
        return detail::Json::array({value.x, value.y, value.width, value.height});
    }
    static Rect Remap(const Rect& value, const ObjectRemap&) { return value; }
};

// References: the id of an object or component of the same scene or prefab, or null. An object
// field given a component's id takes its object; a component field given an object's id takes
// the first component of that type on it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind =
        std::is_same_v<T, SceneObject> ? FieldKind::ObjectReference : FieldKind::ComponentReference;
    static std::string TypeName() { return "Ref<" + ShortTypeName(typeid(T)) + ">"; }
    static std::string Expected() {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return "the id of an object, or null";
        } else {
            return "the id of a " + ShortTypeName(typeid(T)) + " or of its object, or null";
        }
    }
    static Ref<T> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return {};
        if (!value.is_string() && !value.is_number_integer()) detail::ThrowFieldMismatch(Expected(), value);
        Object* target = detail::ResolveId(value, resolver);
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (auto* object = dynamic_cast<SceneObject*>(target)) return object;
            if (auto* component = dynamic_cast<Component*>(target)) return &component->GetSceneObject();
        } else {
            if (auto* component = dynamic_cast<T*>(target)) return component;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                if (T* component = object->GetComponent<T>()) return component;
                throw std::invalid_argument("object '" + object->GetName() + "' (id " + value.dump() + ") has no " +
                                            ShortTypeName(typeid(T)));
            }
        }
        throw std::invalid_argument("id " + value.dump() + " is a " + ShortTypeName(typeid(*target)) +
                                    ", not a " + ShortTypeName(typeid(T)));
    }
    static detail::Json Write(const Ref<T>& value) { return detail::WriteRef(value); }
    static Ref<T> Remap(const Ref<T>& value, const ObjectRemap& remap) { return detail::RemapRef(value, remap); }
};

template <class E>
struct FieldCodec<std::vector<E>, std::enable_if_t<FieldCodec<E>::supported>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldCodec<E>::kind;
    static std::string TypeName() { return "std::vector<" + FieldCodec<E>::TypeName() + ">"; }
    static std::string Expected() { return "a list, each item " + FieldCodec<E>::Expected(); }
    static std::vector<E> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (!value.is_array()) detail::ThrowFieldMismatch(Expected(), value);
        std::vector<E> list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                list.push_back(FieldCodec<E>::Read(value[i], resolver));
            } catch (const std::invalid_argument& error) {
                throw std::invalid_argument("item " + std::to_string(i) + ": " + error.what());
            }
        }
        return list;
    }
    static detail::Json Write(const std::vector<E>& list) {
        auto out = detail::Json::array();
        for (const E& item : list) out.push_back(FieldCodec<E>::Write(item));
        return out;
    }
    static std::vector<E> Remap(const std::vector<E>& list, const ObjectRemap& remap) {
        std::vector<E> out;
        out.reserve(list.size());
        for (const E& item : list) out.push_back(FieldCodec<E>::Remap(item, remap));
        return out;
    }
};

// Any engine object, kept as exactly what is named: an object id gives the object, a component id
// the component, an asset reference ({"asset": ...}) the asset.
template <>
struct FieldCodec<Ref<Object>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::EngineObjectReference;
    static std::string TypeName() { return "Ref<Object>"; }
    static std::string Expected() { return "the id of an object or component, an asset reference, or null"; }
    static Ref<Object> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return {};
        if (value.is_object()) return resolver.ResolveAsset(value, "").get();
        if (!value.is_string() && !value.is_number_integer()) detail::ThrowFieldMismatch(Expected(), value);
        return detail::ResolveId(value, resolver);
    }
    static detail::Json Write(const Ref<Object>& value) { return detail::WriteRef(value); }
    static Ref<Object> Remap(const Ref<Object>& value, const ObjectRemap& remap) { return detail::RemapRef(value, remap); }
};

// A list the owner shares by reference (scripts see changes made to it); null reads as unset.
// A clone gets a list of its own.
template <class E>
struct FieldCodec<std::shared_ptr<std::vector<E>>, std::enable_if_t<FieldCodec<std::vector<E>>::supported>> {
    using List = FieldCodec<std::vector<E>>;
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "std::shared_ptr<" + List::TypeName() + ">"; }
    static std::string Expected() { return List::Expected() + ", or null"; }
    static std::shared_ptr<std::vector<E>> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return nullptr;
        return std::make_shared<std::vector<E>>(List::Read(value, resolver));
    }
    static detail::Json Write(const std::shared_ptr<std::vector<E>>& list) {
        return list ? List::Write(*list) : detail::Json(nullptr);
    }
    static std::shared_ptr<std::vector<E>> Remap(const std::shared_ptr<std::vector<E>>& list, const ObjectRemap& remap) {
        return list ? std::make_shared<std::vector<E>>(List::Remap(*list, remap)) : nullptr;
    }
};

}  // namespace engine
