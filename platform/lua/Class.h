#pragma once
// Exports a C++ class to Lua under its Lua-facing name:
//
//   lua::Class<Foo>(state, "NS.Foo")
//       .Constructor<int, std::string>()            // NS.Foo.New(1, "a")
//       .Method("Bar", &Foo::Bar)                   // foo:Bar(...)
//       .Method("Baz", &FooExtensions::Baz)         // free function taking the object first
//       .RawMethod("Qux", &QuxThunk)                // lua_CFunction: the object, then any arguments
//       .Property("x", &Foo::GetX, &Foo::SetX)      // foo.x, foo.x = 2
//       .Property("id", &Foo::GetId)                // read-only
//       .Variable("count", &Foo::count)             // a data member, read-write
//       .Static("Find", &Foo::Find)                 // NS.Foo.Find(...)
//       .StaticProperty("Instanse", &Foo::Instance) // NS.Foo.Instanse
//       .Event("mStartListeners", &Foo::AddListener, &Foo::RemoveListener);
//   lua::Class<Bar, Foo>(state, "NS.Bar");          // Bar derives from Foo: sees Foo's members
//   lua::Class<Foo>(state).Method(...);             // more members onto an exported class
//
// Registering a name again adds an overload. Overloads are chosen by exact argument
// count (the object counts as the first argument), then by the first form whose argument
// types fit, in registration order. Errors scripts see:
//   "invalid arguments to ctor method: NS.Foo.New"     constructors, any mismatch
//   "invalid arguments to method: NS.Foo.Bar"          overloaded members, any mismatch
//   "no form of NS.Foo.Bar takes 3 arguments"          single form, wrong count
//   "bad argument #2 to 'NS.Foo.Bar' (number expected, got string)"   single form, wrong type
//   "attempt to index Bar on a nil value"              member used on nil or a destroyed object
// A C++ exception thrown by a bound call reaches Lua as an error with its message.
//
// Engine objects (engine::Object subclasses) are one userdata per object; other classes
// are held by std::shared_ptr (see Stack.h). Base classes must be exported first.
#include "platform/lua/State.h"
#include "platform/lua/detail/StaticMembers.h"

namespace lua {

// Picks one of several C++ overloads for registration:
//   .Method("Play", lua::Select<void(int)>(&Clip::Play))
//   .Method("Name", lua::Select<std::string() const>(&Clip::Name))
template <class Sig, class C>
constexpr auto Select(Sig C::*member) {
    return member;
}
template <class Sig>
constexpr auto Select(Sig* function) {
    return function;
}

template <class T, class Base = void>
class Class : public detail::StaticMembers<Class<T, Base>> {
public:
    Class(State& state, const std::string& luaName) : Class(state.LuaState(), luaName) {}
    Class(lua_State* L, const std::string& luaName) {
        this->L_ = L;
        this->info_ = detail::CreateClass(L, Describe(luaName));
    }
    // The class exported earlier, to add members to it.
    explicit Class(State& state) : Class(state.LuaState()) {}
    explicit Class(lua_State* L) {
        this->L_ = L;
        this->info_ = detail::RequireClass(L, typeid(T));
        this->extension_ = true;
    }

    // NS.Class.New(args...) making a new T (held by Lua; engine objects too).
    template <class... A>
    Class& Constructor() {
        this->Add(detail::MemberKind::Constructor, "New", std::make_unique<detail::CtorForm<T, A...>>());
        return *this;
    }
    // NS.Class.New(args...) through a factory returning T*, engine::Ref<T>, std::shared_ptr<T> or T.
    template <class F>
    Class& Constructor(F factory) {
        this->Add(detail::MemberKind::Constructor, "New", std::make_unique<detail::CallForm<F, false>>(std::move(factory)));
        return *this;
    }
    // A member function, or any callable whose first parameter is the object.
    template <class F>
    Class& Method(const std::string& name, F f) {
        this->Add(detail::MemberKind::Method, name, std::make_unique<detail::CallForm<F, true>>(std::move(f)));
        return *this;
    }
    // A member that reads the Lua stack itself (the object at 1, then any arguments).
    Class& RawMethod(const std::string& name, lua_CFunction f) {
        this->Add(detail::MemberKind::Method, name, std::make_unique<detail::RawForm>(f));
        return *this;
    }
    // Read-only: a const member function, a callable taking the object, or a data member.
    template <class G>
    Class& Property(const std::string& name, G getter) {
        AddGetter(name, std::move(getter));
        return *this;
    }
    template <class G, class S>
    Class& Property(const std::string& name, G getter, S setter) {
        AddGetter(name, std::move(getter));
        AddSetter(name, std::move(setter));
        return *this;
    }
    template <class V, class C>
    Class& Variable(const std::string& name, V C::*field) {
        this->Add(detail::MemberKind::Getter, name, std::make_unique<detail::FieldGetForm<C, V>>(field));
        this->Add(detail::MemberKind::Setter, name, std::make_unique<detail::FieldSetForm<C, V>>(field));
        return *this;
    }
    // A listener list. Reading obj.name gives a token; obj.name = obj.name + fn calls
    // add(obj, fn) and obj.name = obj.name - fn calls remove(obj, fn), fn being a
    // lua::Function. add and remove take the object first (member functions do).
    template <class AddF, class RemoveF>
    Class& Event(const std::string& name, AddF add, RemoveF remove) {
        using S = std::tuple_element_t<0, typename detail::Callable<AddF>::Args>;
        std::string fullName = this->info_->name + "." + name;
        int token = detail::MakeEventToken(this->L_, fullName);
        this->info_->events.insert(name);
        this->Add(detail::MemberKind::Getter, name, std::make_unique<detail::EventGetForm<S>>(token));
        this->Add(detail::MemberKind::Setter, name,
                  std::make_unique<detail::EventSetForm<AddF, RemoveF>>(std::move(add), std::move(remove), token, fullName));
        return *this;
    }
    // tostring(obj), replacing the standard "name (NS.Class)" / "NS.Class" form.
    template <class F>
    Class& ToString(F f) {
        this->Add(detail::MemberKind::ToString, "__tostring", std::make_unique<detail::CallForm<F, true>>(std::move(f)));
        return *this;
    }

private:
    static detail::ClassDescription Describe(const std::string& luaName) {
        detail::ClassDescription desc;
        desc.luaName = luaName;
        desc.type = &typeid(T);
        desc.key = &detail::kTypeKey<T>;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "lua::Class<T, Base>: T must derive from Base");
            desc.baseType = &typeid(Base);
            desc.upToBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        if constexpr (detail::kIsEngine<T>) {
            desc.engine = true;
            desc.fromObject = [](engine::Object* o) -> void* { return static_cast<T*>(o); };
            desc.isInstance = [](engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        }
        return desc;
    }
    template <class G>
    void AddGetter(const std::string& name, G g) {
        if constexpr (std::is_member_object_pointer_v<G>) this->Add(detail::MemberKind::Getter, name, FieldGetter(g));
        else this->Add(detail::MemberKind::Getter, name, std::make_unique<detail::CallForm<G, true>>(std::move(g)));
    }
    template <class S>
    void AddSetter(const std::string& name, S s) {
        if constexpr (std::is_member_object_pointer_v<S>) this->Add(detail::MemberKind::Setter, name, FieldSetter(s));
        else this->Add(detail::MemberKind::Setter, name, std::make_unique<detail::CallForm<S, true>>(std::move(s)));
    }
    template <class V, class C>
    static std::unique_ptr<detail::FormBase> FieldGetter(V C::*field) {
        return std::make_unique<detail::FieldGetForm<C, V>>(field);
    }
    template <class V, class C>
    static std::unique_ptr<detail::FormBase> FieldSetter(V C::*field) {
        return std::make_unique<detail::FieldSetForm<C, V>>(field);
    }
};

}  // namespace lua
