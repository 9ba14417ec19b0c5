#pragma once
// Static members, shared by lua::Class and lua::Library.
#include "platform/lua/detail/Forms.h"

#include <memory>
#include <string>

namespace lua::detail {

template <class Self>
class StaticMembers {
public:
    // A function of the class table: Lua calls it as NS.Class.name(...).
    template <class F>
    Self& Static(const std::string& name, F f) {
        Add(MemberKind::Static, name, std::make_unique<CallForm<F, false>>(std::move(f)));
        return Me();
    }
    // A read-only value computed on each read: a callable R() or a pointer to a variable.
    template <class G>
    Self& StaticProperty(const std::string& name, G getter) {
        AddStaticGetter(name, std::move(getter));
        return Me();
    }
    template <class G, class S>
    Self& StaticProperty(const std::string& name, G getter, S setter) {
        AddStaticGetter(name, std::move(getter));
        AddStaticSetter(name, std::move(setter));
        return Me();
    }
    // A variable read and written from Lua.
    template <class V>
    Self& StaticVariable(const std::string& name, V* var) {
        Add(MemberKind::StaticGetter, name, std::make_unique<VarGetForm<V>>(var));
        Add(MemberKind::StaticSetter, name, std::make_unique<VarSetForm<V>>(var));
        return Me();
    }
    // A plain field of the class table, set once.
    template <class V>
    Self& Constant(const std::string& name, const V& value) {
        lua::Push(L_, value);
        SetConstant(info_, name);
        return Me();
    }
    // A function that reads the Lua stack itself (any argument count).
    Self& Raw(const std::string& name, lua_CFunction f) {
        Add(MemberKind::Static, name, std::make_unique<RawForm>(f));
        return Me();
    }

    lua_State* LuaState() const { return L_; }
    const std::string& LuaName() const { return info_->name; }

protected:
    void Add(MemberKind kind, const std::string& name, std::unique_ptr<FormBase> form) {
        AddForm(info_, kind, name, std::move(form), extension_);
    }
    template <class G>
    void AddStaticGetter(const std::string& name, G g) {
        if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>)
            Add(MemberKind::StaticGetter, name, std::make_unique<VarGetForm<std::remove_pointer_t<G>>>(g));
        else
            Add(MemberKind::StaticGetter, name, std::make_unique<CallForm<G, false>>(std::move(g)));
    }
    template <class S>
    void AddStaticSetter(const std::string& name, S s) {
        if constexpr (std::is_pointer_v<S> && !std::is_function_v<std::remove_pointer_t<S>>)
            Add(MemberKind::StaticSetter, name, std::make_unique<VarSetForm<std::remove_pointer_t<S>>>(s));
        else
            Add(MemberKind::StaticSetter, name, std::make_unique<CallForm<S, false>>(std::move(s)));
    }

    lua_State* L_ = nullptr;
    ClassInfo* info_ = nullptr;
    bool extension_ = false;  // adding onto a class exported elsewhere

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace lua::detail
