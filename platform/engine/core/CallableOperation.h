#pragma once
// An operation of a component (or of a scene object) that a stored event of a scene calls by
// name: public, with no argument or one of an int, a bool, a text, a float or an engine object.
//
//   ComponentRegistry::Register<Panel>("Panel").Callable("Toggle", &Panel::Toggle);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/engine/core/Object.h"

namespace engine {

enum class ArgumentKind { None, Int, Bool, String, Float, Object };

// "an int", "a text", ... for messages.
std::string_view ArgumentKindText(ArgumentKind kind);

// The value a call passes: none, or one of the argument kinds, in the order of ArgumentKind.
using CallArgument = std::variant<std::monostate, std::int32_t, bool, std::string, float, Ref<Object>>;

struct CallableOperation {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // Calls the operation on target, which is of the type it was registered for.
    std::function<void(Object& target, const CallArgument& value)> call;
};

namespace detail {

template <class P>
struct IsObjectRef : std::false_type {};
template <class U>
struct IsObjectRef<Ref<U>> : std::true_type {};

template <class P>
constexpr ArgumentKind ArgumentKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgumentKind::String;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>)
        return ArgumentKind::Object;
    else if constexpr (IsObjectRef<D>::value) return ArgumentKind::Object;
    else static_assert(sizeof(D) == 0, "a callable operation takes an int, a bool, a text, a float or an engine object");
}

// The argument as the operation's parameter type; an engine object of another type gives null.
template <class P>
decltype(auto) ArgumentAs(const CallArgument& value) {
    using D = std::remove_cvref_t<P>;
    constexpr ArgumentKind kind = ArgumentKindOf<P>();
    if constexpr (kind == ArgumentKind::Bool) return std::get<bool>(value);
    else if constexpr (kind == ArgumentKind::Int) return static_cast<D>(std::get<std::int32_t>(value));
    else if constexpr (kind == ArgumentKind::Float) return std::get<float>(value);
    else if constexpr (kind == ArgumentKind::String) return D(std::get<std::string>(value));
    else if constexpr (IsObjectRef<D>::value) return D(std::get<Ref<Object>>(value).template As<std::remove_cvref_t<decltype(*std::declval<D>())>>());
    else return dynamic_cast<D>(std::get<Ref<Object>>(value).Get());
}

template <class M>
struct OperationOf;
template <class R, class C>
struct OperationOf<R (C::*)()> {
    static constexpr ArgumentKind kind = ArgumentKind::None;
};
template <class R, class C>
struct OperationOf<R (C::*)() const> : OperationOf<R (C::*)()> {};
template <class R, class C, class P>
struct OperationOf<R (C::*)(P)> {
    using Param = P;
    static constexpr ArgumentKind kind = ArgumentKindOf<P>();
};
template <class R, class C, class P>
struct OperationOf<R (C::*)(P) const> : OperationOf<R (C::*)(P)> {};

}  // namespace detail

template <class T, class M>
CallableOperation MakeCallableOperation(std::string name, M member) {
    using Op = detail::OperationOf<M>;
    CallableOperation operation{std::move(name), Op::kind, {}};
    operation.call = [member](Object& target, [[maybe_unused]] const CallArgument& value) {
        T& self = dynamic_cast<T&>(target);
        if constexpr (Op::kind == ArgumentKind::None) (self.*member)();
        else (self.*member)(detail::ArgumentAs<typename Op::Param>(value));
    };
    return operation;
}

}  // namespace engine
