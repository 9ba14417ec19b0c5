#pragma once
// An exported class as a value: scripts pass the class table (NS.Foo) where C++ expects
// a type, e.g. the asset types of a load or the component type of a lookup. Valid while
// the state is open.
#include "platform/engine/core/Object.h"
#include "platform/lua/Traits.h"
#include "platform/lua/detail/ClassInfo.h"

#include <string>
#include <typeinfo>

namespace lua {

class TypeRef {
public:
    TypeRef() = default;
    explicit TypeRef(detail::ClassInfo* info) : info_(info) {}

    bool IsSet() const { return info_ != nullptr; }
    explicit operator bool() const { return IsSet(); }
    const std::type_info* Type() const { return info_ ? info_->type : nullptr; }
    // Lua-facing name; empty when unset.
    std::string Name() const { return info_ ? info_->name : std::string(); }
    template <class T>
    bool Is() const {
        return info_ && *info_->type == typeid(T);
    }
    // The class or one of its exported bases is T.
    template <class T>
    bool DerivesFrom() const {
        return info_ && info_->Depth(&detail::kTypeKey<T>) >= 0;
    }
    // The engine object is of this class (or derives from it).
    bool IsInstance(const engine::Object* object) const {
        return info_ && object && info_->isInstance && info_->isInstance(const_cast<engine::Object*>(object));
    }
    bool operator==(const TypeRef& other) const { return info_ == other.info_; }

    // The exported class of T in the state of L (unset when not exported).
    template <class T>
    static TypeRef Of(lua_State* L) {
        return TypeRef(detail::FindClass(L, typeid(T)));
    }

    detail::ClassInfo* Info() const { return info_; }

private:
    detail::ClassInfo* info_ = nullptr;
};

template <>
struct Traits<TypeRef> {
    static constexpr const char* kLuaType = "class";
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || detail::ClassOfTable(L, i) != nullptr; }
    static TypeRef Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return TypeRef();
        detail::ClassInfo* info = detail::ClassOfTable(L, i);
        if (!info) detail::ThrowArgType(L, i, "class");
        return TypeRef(info);
    }
    static void Push(lua_State* L, const TypeRef& t) {
        if (t.IsSet()) lua_rawgeti(L, LUA_REGISTRYINDEX, t.Info()->classTable);
        else lua_pushnil(L);
    }
};

}  // namespace lua
