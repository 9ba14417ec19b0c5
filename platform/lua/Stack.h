/*
 * Converts between C++ and Lua through Traits<T>, where Is tests a stack slot, Get reads it and
 * Push adds one value. Containers, optionals and callables build on the Traits of their element
 * types. Class types work through a Box: BoxPointer finds it and FromBox checks the type and
 * adjusts the pointer, while PushObjectPtr, PushSharedPtr and PushCopy send objects the other way.
 * The handle templates at the end use the same conversions to call functions and reach table
 * fields, with a StackGuard clearing what they push.
 */
#pragma once
// The layer's conversions between C++ and Lua values, and lua::Push / lua::Get / lua::Is.
//
//   numbers          Lua numbers; integer types truncate toward zero by lua::ToInt32/64
//   bool             Lua booleans only
//   enums            Lua numbers
//   std::string      Lua strings (raw bytes, NULs included); const char* also takes nil
//   std::vector<std::uint8_t>   a Lua string of raw bytes (an array of numbers is accepted)
//   std::vector<T>   Lua array tables; std::map / std::unordered_map: Lua tables
//   std::optional<T> nil or T
//   lua::Function / Table / Value   handles; nil gives an unset handle
//   std::function<R(A...)>          a Lua function (or nil) becomes a callable; pushing one
//                    made from a Lua function pushes that function back
//   engine value types (Vector3, ...)  tables of the base script's value types
//   lua::TypeRef     an exported class table (NS.Foo) standing for its C++ type
//   engine objects   one userdata per object (T*, T&, engine::Ref<T>, std::shared_ptr<T>);
//                    null and destroyed objects are pushed as nil
//   other classes    exported records cross as std::shared_ptr: T* / T& / shared_ptr<T>
//                    parameters see the same object, a T returned by value is copied
#include "platform/engine/core/Object.h"
#include "platform/lua/ArgumentError.h"
#include "platform/lua/Function.h"
#include "platform/lua/Integer.h"
#include "platform/lua/Table.h"
#include "platform/lua/Traits.h"
#include "platform/lua/Value.h"
#include "platform/lua/detail/ClassInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lua {

template <>
struct Traits<std::nullptr_t> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i); }
    static std::nullptr_t Get(lua_State*, int) { return nullptr; }
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <>
struct Traits<bool> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) {
        // lua_toboolean takes any value, reading nil as false and the number 0 as true, so the
        // type is checked first.
        if (lua_type(L, i) != LUA_TBOOLEAN) detail::ThrowArgType(L, i, "boolean");
        return lua_toboolean(L, i) != 0;
    }
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <class T>
struct Traits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    // lua_isnumber would also accept a string such as "10"; comparing the type does not.
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) detail::ThrowArgType(L, i, "number");
        lua_Number n = lua_tonumber(L, i);
        // Small integers and signed four-byte ones go through ToInt32. Unsigned four-byte and
        // wider ones need ToInt64, since 4294967295 does not fit a signed 32-bit integer. A
        // narrower type then keeps the low bits: 300 read as std::uint8_t gives 44.
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(n);
        else if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) return static_cast<T>(ToInt32(n));
        else return static_cast<T>(ToInt64(n));
    }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <class T>
struct Traits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) { return static_cast<T>(Traits<U>::Get(L, i)); }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(static_cast<U>(v))); }
};

template <>
struct Traits<std::string> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string Get(lua_State* L, int i) {
        // Numbers are refused because lua_tolstring would turn one into a string in its own stack
        // slot.
        if (lua_type(L, i) != LUA_TSTRING) detail::ThrowArgType(L, i, "string");
        std::size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return std::string(s, n);
    }
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

// Views stay valid while the Lua string is on the stack (during a bound call).
template <>
struct Traits<std::string_view> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string_view Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) detail::ThrowArgType(L, i, "string");
        std::size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return std::string_view(s, n);
    }
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Traits<const char*> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TSTRING; }
    static const char* Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        if (lua_type(L, i) != LUA_TSTRING) detail::ThrowArgType(L, i, "string");
        // The text belongs to Lua and lasts only while the string is reachable there. The length
        // is not passed on, so a reader of the C string stops at the first NUL.
        return lua_tostring(L, i);
    }
    static void Push(lua_State* L, const char* v) {
        if (v) lua_pushstring(L, v);
        else lua_pushnil(L);
    }
};

template <class T>
struct Traits<std::optional<T>> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Traits<T>::Is(L, i); }
    static std::optional<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        // T(...) makes a copy where Traits<T>::Get returns a reference to a boxed object.
        return T(Traits<T>::Get(L, i));
    }
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) Traits<T>::Push(L, *v);
        else lua_pushnil(L);
    }
};

template <>
struct Traits<Function> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TFUNCTION; }
    static Function Get(lua_State* L, int i) { return Function::FromStack(L, i); }
    static void Push(lua_State* L, const Function& v) { v.PushTo(L); }
};

template <>
struct Traits<Table> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TTABLE; }
    static Table Get(lua_State* L, int i) { return Table::FromStack(L, i); }
    static void Push(lua_State* L, const Table& v) { v.PushTo(L); }
};

template <>
struct Traits<Value> {
    static bool Is(lua_State*, int) { return true; }
    static Value Get(lua_State* L, int i) { return Value::FromStack(L, i); }
    static void Push(lua_State* L, const Value& v) { v.PushTo(L); }
};

namespace detail {
void PushBytes(lua_State* L, const void* data, std::size_t size);
bool IsBytes(lua_State* L, int idx);
// A Lua string's bytes, or an array of numbers each truncated to a byte; nil gives none.
std::vector<std::uint8_t> GetBytes(lua_State* L, int idx);
}  // namespace detail

// A full specialization, so byte vectors are chosen here and not by the general vector template
// below, which would build a table.
template <>
struct Traits<std::vector<std::uint8_t>> {
    static constexpr const char* kLuaType = "bytes";
    static bool Is(lua_State* L, int i) { return detail::IsBytes(L, i); }
    static std::vector<std::uint8_t> Get(lua_State* L, int i) { return detail::GetBytes(L, i); }
    static void Push(lua_State* L, const std::vector<std::uint8_t>& v) { detail::PushBytes(L, v.data(), v.size()); }
};

// Conversion of a record that holds one byte array, crossing as a Lua string of raw
// bytes. T needs a constructor from std::vector<std::uint8_t> and either a member
// `buffer` (a byte vector) or data()/size(). Use it as
//   template <> struct lua::Traits<MyBuffer> : lua::ByteBufferTraits<MyBuffer> {};
template <class T>
struct ByteBufferTraits {
    static constexpr const char* kLuaType = "bytes";
    static bool Is(lua_State* L, int i) { return detail::IsBytes(L, i); }
    static T Get(lua_State* L, int i) { return T(detail::GetBytes(L, i)); }
    static void Push(lua_State* L, const T& v) {
        // A member named buffer wins when T has one; otherwise T must offer data() and size() or
        // the call does not compile.
        if constexpr (requires { v.buffer; }) detail::PushBytes(L, v.buffer.data(), v.buffer.size());
        else detail::PushBytes(L, v.data(), v.size());
    }
};

template <class T, class A>
struct Traits<std::vector<T, A>> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TTABLE; }
    static std::vector<T, A> Get(lua_State* L, int i) {
        std::vector<T, A> out;
        if (lua_isnoneornil(L, i)) return out;
        if (lua_type(L, i) != LUA_TTABLE) detail::ThrowArgType(L, i, "table");
        // The loop pushes elements, which would shift a relative index, so it is made absolute
        // first: with five values on the stack, -1 becomes 5 - 1 + 1 = 5. A pseudo-index cannot be
        // passed here.
        int abs = i > 0 ? i : lua_gettop(L) + i + 1;
        int n = static_cast<int>(lua_objlen(L, abs));
        out.reserve(static_cast<std::size_t>(n));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, abs, k);
            try {
                out.push_back(Traits<T>::Get(L, -1));
            } catch (const ArgumentError& e) {
                // Drops the element so the stack is as it was on entry. The error is raised again
                // with the table's own index, because the inner one, -1, means nothing to the
                // caller.
                lua_pop(L, 1);
                throw ArgumentError(abs, "element " + std::to_string(k) + " of the table: " + e.Detail());
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const std::vector<T, A>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (std::size_t k = 0; k < v.size(); ++k) {
            Traits<T>::Push(L, v[k]);
            // Lua arrays start at 1, so v[0] goes to key 1. The call pops the element and leaves
            // the table on top; an empty vector gives an empty table, not nil.
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
    }
};

template <class M>
struct MapTraits {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TTABLE; }
    static M Get(lua_State* L, int i) {
        M out;
        if (lua_isnoneornil(L, i)) return out;
        if (lua_type(L, i) != LUA_TTABLE) detail::ThrowArgType(L, i, "table");
        int abs = i > 0 ? i : lua_gettop(L) + i + 1;
        // A nil key asks lua_next for the first pair. Each call replaces the key with the next key
        // and value, and pushes nothing at the end.
        lua_pushnil(L);
        while (lua_next(L, abs)) {
            try {
                // lua_next finds its place from this key, so reading must not alter the slot. The
                // string conversions above refuse a number before Lua could convert it there.
                K key = Traits<K>::Get(L, -2);
                // emplace keeps the first entry when two Lua keys convert to one C++ key. With int
                // keys, 1 and 1.5 both become 1, and which is met first depends on the table's
                // order.
                out.emplace(std::move(key), Traits<V>::Get(L, -1));
            } catch (const ArgumentError& e) {
                // Key and value both go on failure; after a good entry only the value is popped,
                // as lua_next still needs the key.
                lua_pop(L, 2);
                throw ArgumentError(abs, "entry of the table: " + e.Detail());
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const M& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            Traits<K>::Push(L, k);
            Traits<V>::Push(L, v);
            // A value pushed as nil, such as an empty optional, leaves no entry for its key.
            lua_rawset(L, -3);
        }
    }
};
template <class K, class V, class C, class A>
struct Traits<std::map<K, V, C, A>> : MapTraits<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Traits<std::unordered_map<K, V, H, E, A>> : MapTraits<std::unordered_map<K, V, H, E, A>> {};

// A callable made from a Lua function; it keeps the function's handle.
template <class Sig>
struct LuaCallable;
template <class R, class... A>
struct LuaCallable<R(A...)> {
    // Traits<std::function>::Push reads this member to hand the original Lua function back.
    Function fn;
    R operator()(A... args) const { return fn.template Call<R>(args...); }
};

namespace detail {
template <class R, class... A>
void PushCallable(lua_State* L, const std::function<R(A...)>& fn);
}

template <class R, class... A>
struct Traits<std::function<R(A...)>> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TFUNCTION; }
    static std::function<R(A...)> Get(lua_State* L, int i) {
        // The result is empty, and calling it throws std::bad_function_call, so receivers test it
        // first.
        if (lua_isnoneornil(L, i)) return {};
        return LuaCallable<R(A...)>{Function::FromStack(L, i)};
    }
    static void Push(lua_State* L, const std::function<R(A...)>& fn) {
        if (!fn) {
            lua_pushnil(L);
        } else if (auto* made = fn.template target<LuaCallable<R(A...)>>()) {
            // target matches the exact signature only. A callable made from Lua as void(int) and
            // then wrapped in a std::function<void(double)> is not recognised and goes through
            // PushCallable.
            made->fn.PushTo(L);
        } else {
            detail::PushCallable(L, fn);
        }
    }
};

// ---------------------------------------------------------------- exported classes

namespace detail {

template <class T>
inline constexpr bool kIsEngine = std::is_base_of_v<engine::Object, T>;

// Does the value at idx hold an object usable as a T?
template <class T>
bool BoxFits(lua_State* L, int idx) {
    Box* b = ToBox(L, idx);
    if (!b) return false;
    // Depth is negative when T is not in the class chain of the box.
    if (b->cls->Depth(&kTypeKey<T>) >= 0) return true;
    if constexpr (kIsEngine<T>) {
        if (b->kind == BoxKind::Engine) {
            engine::Object* o = b->Object();
            // A destroyed object has no type left to test and counts as a match here; FromBox then
            // throws for it.
            return o ? dynamic_cast<T*>(o) != nullptr : true;
        }
    }
    return false;
}

// The object in box b (the value at idx) as a T*; throws ArgumentError unless it is a
// live T.
template <class T>
T* FromBox(lua_State* L, int idx, Box* b) {
    int depth = b->cls->Depth(&kTypeKey<T>);
    if constexpr (kIsEngine<T>) {
        if (b->kind == BoxKind::Engine) {
            engine::Object* o = b->Object();
            if (o) {
                // A place in the class chain already proves the type, so the static cast is
                // enough. The dynamic_cast below serves objects whose C++ type is a T though their
                // listed chain lacks it.
                if (depth >= 0) return static_cast<T*>(o);
                if (T* p = dynamic_cast<T*>(o)) return p;
            }
            ThrowArgType(L, idx, ClassNameOf(L, typeid(T)));
        }
    }
    if (depth < 0) ThrowArgType(L, idx, ClassNameOf(L, typeid(T)));
    void* p = b->ptr;
    // An Engine box gets this far only when T is not an engine class itself, for example a plain
    // base class in the chain. The object is first turned into a pointer to the box's own class,
    // which is where Up starts.
    if (b->kind == BoxKind::Engine) {
        engine::Object* o = b->Object();
        if (!o) ThrowArgType(L, idx, ClassNameOf(L, typeid(T)));
        p = b->cls->fromObject(o);
    }
    // Up walks from the box's class to the base at depth. A cast from void* alone could not adjust
    // the address when a base lies at an offset.
    return static_cast<T*>(b->cls->Up(p, depth));
}

// The object at idx as a T*. nil gives null when nullable; anything else that is not a
// live T throws ArgumentError.
template <class T>
T* BoxPointer(lua_State* L, int idx, bool nullable) {
    Box* b = ToBox(L, idx);
    if (!b) {
        // Only nil or a missing argument becomes null; a number or a plain table still throws,
        // even for a pointer parameter.
        if (nullable && lua_isnoneornil(L, idx)) return nullptr;
        ThrowArgType(L, idx, ClassNameOf(L, typeid(T)));
    }
    return FromBox<T>(L, idx, b);
}

template <class T>
void PushObjectPtr(lua_State* L, T* p) {
    using U = std::remove_const_t<T>;
    if (!p) {
        lua_pushnil(L);
        return;
    }
    if constexpr (kIsEngine<U>) {
        // Going through engine::Object gives the same address whichever T the caller holds. Const
        // is dropped, as the box has no notion of it.
        PushEngineObject(L, const_cast<engine::Object*>(static_cast<const engine::Object*>(p)), Lookup<U>(L, false));
    } else {
        // The condition depends on U, so it fails only for a record type really passed by pointer.
        static_assert(kIsEngine<U>, "only engine objects cross by pointer; pass records as std::shared_ptr or by value");
    }
}

template <class T>
void PushSharedPtr(lua_State* L, const std::shared_ptr<T>& sp) {
    using U = std::remove_const_t<T>;
    if (!sp) {
        lua_pushnil(L);
        return;
    }
    U* raw = const_cast<U*>(sp.get());
    // The aliasing constructor shares the count of sp, so the untyped owner still destroys the
    // object through the original deleter.
    std::shared_ptr<void> owner(sp, static_cast<void*>(raw));
    if constexpr (kIsEngine<U>) {
        PushEngineObject(L, raw, Lookup<U>(L, false), std::move(owner));
    } else {
        ClassInfo* cls = Lookup<U>(L);
        void* ptr = raw;
        const void* identity = raw;
        if constexpr (std::is_polymorphic_v<U>) {
            // This is the address of the complete object, so pointers to different bases of one
            // object give the same identity.
            identity = dynamic_cast<const void*>(raw);
            ClassInfo* dynamic = FindClass(L, typeid(*raw));
            // An object held by a base pointer goes out as its real class if that class is
            // exported and has U in its chain. Otherwise cls and ptr stay those of U. Class and
            // pointer change together, because ptr must always point at a cls.
            if (dynamic && dynamic != cls && dynamic->Depth(cls->key) >= 0) {
                cls = dynamic;
                ptr = const_cast<void*>(identity);
            }
        }
        PushShared(L, std::move(owner), ptr, identity, cls);
    }
}

// A record passed by value: a fresh copy that its box alone owns. A record that can hand out owners
// of itself (shared_from_this) may come back by pointer, so it is listed like any shared object.
template <class T, class V>
void PushCopy(lua_State* L, V&& value) {
    auto copy = std::make_shared<T>(std::forward<V>(value));
    if constexpr (requires(T* q) { q->shared_from_this(); }) {
        PushSharedPtr(L, copy);
    } else {
        // Taken before the move: the order of the arguments is unspecified, and a moved-from
        // pointer gives null.
        T* raw = copy.get();
        PushFreshShared(L, std::shared_ptr<void>(std::move(copy)), raw, Lookup<T>(L));
    }
}

}  // namespace detail

// Serves class types that have no specialization of their own. Get returns the boxed object
// itself, not a copy, so changes show in Lua, nil throws, and the reference lasts no longer than
// the object.
template <class T, class Enable>
struct Traits {
    static_assert(std::is_class_v<T>, "lua::Traits: no Lua conversion for this type");
    static bool Is(lua_State* L, int i) { return detail::BoxFits<T>(L, i); }
    static T& Get(lua_State* L, int i) { return *detail::BoxPointer<T>(L, i, false); }
    static void Push(lua_State* L, const T& v) {
        if constexpr (detail::kIsEngine<T>) detail::PushObjectPtr(L, &v);
        else detail::PushCopy<T>(L, v);
    }
    static void Push(lua_State* L, T&& v) {
        if constexpr (detail::kIsEngine<T>) detail::PushObjectPtr(L, &v);
        else detail::PushCopy<T>(L, std::move(v));
    }
};

template <class T>
struct Traits<T*, std::enable_if_t<std::is_class_v<T>>> {
    using U = std::remove_const_t<T>;
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || detail::BoxFits<U>(L, i); }
    static T* Get(lua_State* L, int i) { return detail::BoxPointer<U>(L, i, true); }
    static void Push(lua_State* L, T* p) {
        if constexpr (detail::kIsEngine<U>) {
            detail::PushObjectPtr(L, p);
        } else if constexpr (requires(U* q) { q->shared_from_this(); }) {
            // Shares the ownership that already exists. An object that no std::shared_ptr owns
            // makes shared_from_this throw std::bad_weak_ptr.
            if (p) detail::PushSharedPtr(L, const_cast<U*>(p)->shared_from_this());
            else lua_pushnil(L);
        } else {
            static_assert(detail::kIsEngine<U>, "only engine objects cross by pointer; pass records as std::shared_ptr or by value");
        }
    }
};

template <class T>
struct Traits<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || detail::BoxFits<U>(L, i); }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        U* p = detail::BoxPointer<U>(L, i, false);
        detail::Box* b = detail::ToBox(L, i);
        // Without an owner in the box there is no count to share, and a new one made from the bare
        // pointer would delete an object held elsewhere.
        if (!b->owner) throw ArgumentError(i, "an object owned by Lua expected, got an engine object");
        // From here on C++ can hold the object and push it again, so its box is listed; one made
        // by PushCopy may not be yet.
        detail::ListShared(L, i, b);
        // Shares the box's count but points at p, which may be a base part at another address.
        return std::shared_ptr<T>(b->owner, p);
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& sp) { detail::PushSharedPtr(L, sp); }
};

template <class T>
struct Traits<engine::Ref<T>> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || detail::BoxFits<T>(L, i); }
    static engine::Ref<T> Get(lua_State* L, int i) { return engine::Ref<T>(detail::BoxPointer<T>(L, i, true)); }
    static void Push(lua_State* L, const engine::Ref<T>& r) { detail::PushObjectPtr(L, r.Get()); }
};

// ---------------------------------------------------------------- handle templates

template <class R, class... A>
R Function::Call(const A&... args) const {
    lua_State* L = RequireState("function");
    StackGuard guard(L);
    // The message handler sits at base, the function at base + 1 and the arguments above. With
    // three values already on the stack these are slots 4, 5 and 6 onward, and the results start
    // at 5, replacing function and arguments.
    int base = guard.Top() + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->state->tracebackRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
    (lua::Push(L, args), ...);
    if constexpr (std::is_void_v<R>) {
        detail::ProtectedCall(L, base, static_cast<int>(sizeof...(A)), 0);
    } else if constexpr (std::is_same_v<R, std::vector<Value>>) {
        detail::ProtectedCall(L, base, static_cast<int>(sizeof...(A)), LUA_MULTRET);
        std::vector<Value> results;
        for (int i = base + 1; i <= lua_gettop(L); ++i) results.push_back(Value::FromStack(L, i));
        return results;
    } else {
        detail::ProtectedCall(L, base, static_cast<int>(sizeof...(A)), 1);
        // Exactly one result is asked for, so a function that returns nothing gives nil, which R
        // must accept or the conversion throws. R(...) copies a referenced object before the guard
        // drops the slot.
        return R(lua::Get<R>(L, base + 1));
    }
}

template <class V, class K>
V Table::Get(const K& key) const {
    lua_State* L = RequireState("table");
    StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
    lua::Push(L, key);
    // A raw read does not run __index. A missing key gives nil, so V should be a type that takes
    // nil, such as std::optional, if the key may be absent.
    lua_rawget(L, -2);
    return V(lua::Get<V>(L, -1));
}

template <class K, class V>
void Table::Set(const K& key, const V& value) const {
    lua_State* L = RequireState("table");
    StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core_->ref);
    lua::Push(L, key);
    lua::Push(L, value);
    // A raw write skips __newindex, and a value pushed as nil removes the key. Lua refuses nil and
    // NaN as keys.
    lua_rawset(L, -3);
}

template <class T>
T Value::As() const {
    lua_State* L = nullptr;
    // A value without a core is nil and has no registry slot. The weak link to its state lets it
    // still convert, for example to an empty optional, while that state is open.
    if (core_) L = RequireState("value");
    else if (auto state = nilState_.lock()) L = state->L;
    if (!L) throw Error("attempt to convert a Lua value of a closed Lua state");
    StackGuard guard(L);
    PushTo(L);
    return T(lua::Get<T>(L, -1));
}

}  // namespace lua

#include "platform/lua/TypeRef.h"
#include "platform/lua/ValueTypes.h"
#include "platform/lua/detail/Invoke.h"
