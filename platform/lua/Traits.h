#pragma once
// The conversion of a C++ type to and from Lua. Traits<T> offers
//   static bool Is(lua_State*, int idx);      does the value fit (used to pick overloads)
//   static X Get(lua_State*, int idx);        the value as T (X may be T& for classes);
//                                             throws lua::ArgumentError when it does not fit
//   static void Push(lua_State*, const T&);   pushes exactly one value
//   static constexpr const char* kLuaType;    optional: how the API listing names the type
//                                             ("bytes", "string[]"; see detail/Signatures.h)
// Specialise it for a type of your own; Stack.h holds the layer's own conversions.
#include <lua.hpp>

#include <type_traits>
#include <utility>

namespace lua {

template <class T, class Enable = void>
struct Traits;

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
void Push(lua_State* L, T&& value) {
    Traits<std::decay_t<T>>::Push(L, std::forward<T>(value));
}

template <class T>
decltype(auto) Get(lua_State* L, int idx) {
    return Traits<Bare<T>>::Get(L, idx);
}

template <class T>
bool Is(lua_State* L, int idx) {
    return Traits<Bare<T>>::Is(L, idx);
}

}  // namespace lua
