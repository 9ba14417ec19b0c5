#pragma once
// The Lua terms of a C++ parameter or result type, for the listing of what was exported:
//   bool boolean · integer types integer · floating types number · enums the name of their
//   lua::Enum (else integer) · strings string · std::optional<T>, T*, engine::Ref<T> and
//   std::shared_ptr<T> "T?" · std::vector<T> "T[]" · maps "table<K, V>" · lua::Function and
//   std::function function · lua::Table table · lua::Value any · exported classes their Lua name
//   (held by pointer or shared_ptr, a class's name even where its type is a map or a list).
// A conversion of one's own (a Traits specialisation) names itself with a member
//   static constexpr const char* kLuaType = "...";
// and a type nothing names reads as its C++ name, so a gap shows in the listing.
#include "platform/lua/Stack.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace lua::detail {

// The Lua name of the enumeration exported for type, or "integer".
std::string EnumName(lua_State* L, const std::type_info& type);

template <class T>
std::string LuaTypeName(lua_State* L);

template <class D>
struct TypeNamer {
    static std::string Name(lua_State* L) {
        if constexpr (std::is_same_v<D, bool>) return "boolean";
        else if constexpr (std::is_integral_v<D>) return "integer";
        else if constexpr (std::is_floating_point_v<D>) return "number";
        else if constexpr (std::is_enum_v<D>) return EnumName(L, typeid(D));
        else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return "string";
        else if constexpr (std::is_same_v<D, std::nullptr_t>) return "nil";
        else if constexpr (std::is_same_v<D, Function>) return "function";
        else if constexpr (std::is_same_v<D, Table>) return "table";
        else if constexpr (std::is_same_v<D, Value>) return "any";
        else if constexpr (requires { Traits<D>::kLuaType; }) return Traits<D>::kLuaType;
        else return ClassNameOf(L, typeid(D));
    }
};
// Pointers and shared handles hold exported objects; nil stands for none.
template <class T>
struct TypeNamer<T*> {
    static std::string Name(lua_State* L) { return ClassNameOf(L, typeid(T)) + "?"; }
};
template <>
struct TypeNamer<const char*> {
    static std::string Name(lua_State*) { return "string?"; }
};
template <class T>
struct TypeNamer<std::optional<T>> {
    static std::string Name(lua_State* L) { return LuaTypeName<T>(L) + "?"; }
};
template <class T>
struct TypeNamer<std::shared_ptr<T>> : TypeNamer<T*> {};
template <class T>
struct TypeNamer<engine::Ref<T>> : TypeNamer<T*> {};
template <class T, class A>
struct TypeNamer<std::vector<T, A>> {
    static std::string Name(lua_State* L) {
        if constexpr (requires { Traits<std::vector<T, A>>::kLuaType; }) return Traits<std::vector<T, A>>::kLuaType;
        std::string element = LuaTypeName<T>(L);
        if (element.ends_with('?')) element.pop_back();  // a list holds no nil
        return element + "[]";
    }
};
template <class M>
struct MapNamer {
    static std::string Name(lua_State* L) {
        return "table<" + LuaTypeName<typename M::key_type>(L) + ", " + LuaTypeName<typename M::mapped_type>(L) + ">";
    }
};
template <class K, class V, class C, class A>
struct TypeNamer<std::map<K, V, C, A>> : MapNamer<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct TypeNamer<std::unordered_map<K, V, H, E, A>> : MapNamer<std::unordered_map<K, V, H, E, A>> {};
template <class R, class... A>
struct TypeNamer<std::function<R(A...)>> {
    static std::string Name(lua_State*) { return "function"; }
};

template <class T>
std::string LuaTypeName(lua_State* L) {
    return TypeNamer<Bare<T>>::Name(L);
}

// A result: nothing for void, one name per element of a returned tuple.
template <class R>
struct ResultNames {
    static void Add(lua_State* L, std::vector<std::string>& out) { out.push_back(LuaTypeName<R>(L)); }
};
template <>
struct ResultNames<void> {
    static void Add(lua_State*, std::vector<std::string>&) {}
};
template <class... T>
struct ResultNames<std::tuple<T...>> {
    static void Add(lua_State* L, std::vector<std::string>& out) { (out.push_back(LuaTypeName<T>(L)), ...); }
};

template <class R, class Args>
struct Describe;
template <class R, class... A>
struct Describe<R, std::tuple<A...>> {
    static void Fill(lua_State* L, FormSignature& s) {
        s.params = {LuaTypeName<A>(L)...};
        ResultNames<Bare<R>>::Add(L, s.results);
    }
};

}  // namespace lua::detail
