#pragma once
// Reading arguments from the Lua stack, calling C++ and pushing the results.
#include "platform/lua/Stack.h"

#include <functional>
#include <new>
#include <tuple>
#include <utility>

namespace lua::detail {

// Result and parameters of a callable. Member functions take the object as their first
// parameter, so methods, extension functions and getters read alike.
template <class R, class... A>
struct Signature {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr int kArity = static_cast<int>(sizeof...(A));
};

template <class M>
struct Functor;
template <class R, class C, class... A>
struct Functor<R (C::*)(A...)> : Signature<R, A...> {};
template <class R, class C, class... A>
struct Functor<R (C::*)(A...) const> : Signature<R, A...> {};
template <class R, class C, class... A>
struct Functor<R (C::*)(A...) noexcept> : Signature<R, A...> {};
template <class R, class C, class... A>
struct Functor<R (C::*)(A...) const noexcept> : Signature<R, A...> {};

template <class F, class = void>
struct Callable;
template <class R, class... A>
struct Callable<R (*)(A...)> : Signature<R, A...> {};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Signature<R, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> : Signature<R, C&, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Signature<R, const C&, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Signature<R, C&, A...> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Signature<R, const C&, A...> {};
template <class F>
struct Callable<F, std::void_t<decltype(&F::operator())>> : Functor<decltype(&F::operator())> {};

// One parameter: how it is checked, read, held during the call and passed on.
template <class A>
struct Arg {
    using D = Bare<A>;
    using Got = decltype(Traits<D>::Get(std::declval<lua_State*>(), 0));
    static constexpr bool kRef = std::is_lvalue_reference_v<Got>;
    using Held = std::conditional_t<kRef, std::add_pointer_t<std::remove_reference_t<Got>>, Bare<Got>>;

    static bool Is(lua_State* L, int i) { return Traits<D>::Is(L, i); }
    static Held Read(lua_State* L, int i) {
        if constexpr (kRef) return &Traits<D>::Get(L, i);
        else return Traits<D>::Get(L, i);
    }
    static decltype(auto) Pass(Held& h) {
        if constexpr (kRef) return (*h);
        else if constexpr (std::is_lvalue_reference_v<A>) return (h);
        else return std::move(h);
    }
};

// The exported class a parameter type refers to by reference or pointer, else void.
template <class D, class = void>
struct BoxedClass {
    using type = void;
};
template <class D>
struct BoxedClass<D, std::enable_if_t<std::is_class_v<D> &&
                                      std::is_same_v<decltype(Traits<D>::Get(std::declval<lua_State*>(), 0)), D&>>> {
    using type = D;
};
template <class D>
struct BoxedClass<D*, std::enable_if_t<std::is_class_v<D>>> {
    using type = std::remove_const_t<D>;
};

// The object a member is called on: nil or a destroyed object reads as "a nil value".
template <class A>
struct SelfArg : Arg<A> {
    using Class = typename BoxedClass<typename Arg<A>::D>::type;
    static bool Is(lua_State* L, int i) { return ToBox(L, i) != nullptr && Arg<A>::Is(L, i); }
    static typename Arg<A>::Held Read(lua_State* L, int i) {
        Box* b = ToBox(L, i);
        if (!b) {
            if (lua_isnoneornil(L, i)) throw SelfError{};
            if constexpr (!std::is_void_v<Class>) ThrowArgType(L, i, ClassNameOf(L, typeid(Class)));
        } else if (b->IsDead()) {
            throw SelfError{};
        }
        // One unboxing for the common forms (T&, const T&, T*); the rest convert as arguments.
        if constexpr (!std::is_void_v<Class>) return FromBox<Class>(L, i, b);
        else return Arg<A>::Read(L, i);
    }
};

template <bool kSelf, class A>
using Param = std::conditional_t<kSelf, SelfArg<A>, Arg<A>>;

template <bool kSelf, class... A, std::size_t... I>
auto ReadArgs([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    using Tuple = std::tuple<typename Param<kSelf && I == 0, A>::Held...>;
    try {
        return Tuple{Param<kSelf && I == 0, A>::Read(L, static_cast<int>(I) + 1)...};
    } catch (const ArgumentError& e) {
        throw BadArgument{e.Index(), e.Detail()};
    }
}

template <bool kSelf, class... A, std::size_t... I>
bool MatchArgs([[maybe_unused]] lua_State* L, std::tuple<A...>*, std::index_sequence<I...>) {
    return (Param<kSelf && I == 0, A>::Is(L, static_cast<int>(I) + 1) && ...);
}

template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

// A returned tuple becomes several Lua results.
template <class R>
int PushResults(lua_State* L, R&& r) {
    if constexpr (IsTuple<Bare<R>>::value) {
        std::apply([L](auto&&... e) { (lua::Push(L, std::forward<decltype(e)>(e)), ...); }, std::forward<R>(r));
        return static_cast<int>(std::tuple_size_v<Bare<R>>);
    } else {
        lua::Push(L, std::forward<R>(r));
        return 1;
    }
}

template <bool kSelf, class F, class... A, std::size_t... I>
int CallWith(lua_State* L, F& fn, std::tuple<A...>*, std::index_sequence<I...> seq) {
    auto held = ReadArgs<kSelf, A...>(L, seq);
    using R = decltype(std::invoke(fn, Param<kSelf && I == 0, A>::Pass(std::get<I>(held))...));
    if constexpr (std::is_void_v<R>) {
        std::invoke(fn, Param<kSelf && I == 0, A>::Pass(std::get<I>(held))...);
        return 0;
    } else {
        return PushResults(L, std::invoke(fn, Param<kSelf && I == 0, A>::Pass(std::get<I>(held))...));
    }
}

// Message of a failure inside a bound call, pushed for lua_error.
void PushCallFailure(lua_State* L, const char* what, const BadArgument* bad);

// C++ callables pushed to Lua: a C closure over a userdata holding the std::function.
struct CallableHeader {
    void (*destroy)(CallableHeader*) = nullptr;
};
template <class Sig>
struct CallableBox : CallableHeader {
    std::function<Sig> fn;
};
void SetCallableMeta(lua_State* L);  // on the userdata on top

template <class R, class... A>
int CallableThunk(lua_State* L) {
    auto* box = static_cast<CallableBox<R(A...)>*>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        return CallWith<false>(L, box->fn, static_cast<std::tuple<A...>*>(nullptr), std::index_sequence_for<A...>{});
    } catch (const BadArgument& e) {
        PushCallFailure(L, nullptr, &e);
    } catch (const std::exception& e) {
        PushCallFailure(L, e.what(), nullptr);
    }
    return lua_error(L);
}

template <class R, class... A>
void PushCallable(lua_State* L, const std::function<R(A...)>& fn) {
    using Box = CallableBox<R(A...)>;
    auto* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->destroy = [](CallableHeader* h) { static_cast<Box*>(h)->~Box(); };
    SetCallableMeta(L);
    box->fn = fn;
    lua_pushcclosure(L, &CallableThunk<R, A...>, 1);
}

}  // namespace lua::detail
