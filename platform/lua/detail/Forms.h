/*
 * Defines the concrete forms behind FormBase. Each constructor fills in argc and the match, invoke
 * and describe function pointers, and invoke casts the base pointer back to its own form to reach
 * the stored callable, field or variable. A typical invoke checks the stack count, converts the
 * arguments into a held tuple, and only then touches C++ state, returning the number of Lua
 * results. Failures leave as C++ exceptions such as ArityError and BadArgument, so the caller of
 * invoke has to turn them into Lua errors. The two event forms work as a pair around one token in
 * the registry.
 */
#pragma once
// The forms that lua::Class registers: each reads its arguments, calls and pushes.
#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/Invoke.h"
#include "platform/lua/detail/Signatures.h"

#include <memory>

namespace lua::detail {

// A callable; kSelf: its first parameter is the object the member is used on.
template <class F, bool kSelf>
struct CallForm : FormBase {
    using Sig = Callable<F>;
    using ArgsT = typename Sig::Args;
    // Counts the object too: a member function taking one int has arity 2, so obj:Move(3) arrives
    // as two stack values.
    static constexpr int kArity = Sig::kArity;
    static_assert(!kSelf || kArity >= 1, "a method or property accessor takes the object as its first parameter");

    // Mutable because invoke receives a const form, while a lambda with changing state has a
    // non-const call operator. Such state carries over from one call to the next.
    mutable F fn;

    explicit CallForm(F f) : fn(std::move(f)) {
        argc = kArity;
        match = &Match;
        invoke = &Invoke;
        describe = &Describe<typename Sig::Result, ArgsT>::Fill;
    }
    // Tests types only and leaves the count to Invoke. It reads nothing out of the stack, so
    // trying several forms in turn has no effect on the arguments.
    static bool Match(lua_State* L, const FormBase*) {
        return MatchArgs<kSelf>(L, static_cast<ArgsT*>(nullptr), std::make_index_sequence<kArity>{});
    }
    // Flattened: the whole read-call-push chain in one body is measurably faster.
    [[gnu::flatten]] static int Invoke(lua_State* L, const FormBase* base) {
        // The count is exact: missing arguments are not filled with nil and extra ones are not
        // dropped. It is checked before any argument is converted.
        if (lua_gettop(L) != kArity) throw ArityError{};
        return CallWith<kSelf>(L, static_cast<const CallForm*>(base)->fn, static_cast<ArgsT*>(nullptr),
                               std::make_index_sequence<kArity>{});
    }
};

template <class C, class V>
struct FieldGetForm : FormBase {
    // Only the member pointer is stored; the object comes from stack slot 1 on each call.
    V C::*field;
    explicit FieldGetForm(V C::*f) : field(f) {
        argc = 1;
        match = [](lua_State* L, const FormBase*) { return SelfArg<C&>::Is(L, 1); };
        invoke = &Invoke;
        describe = &Describe<V, std::tuple<C&>>::Fill;
    }
    static int Invoke(lua_State* L, const FormBase* base) {
        if (lua_gettop(L) != 1) throw ArityError{};
        // For an exported class the held value is a pointer into the box, hence the dereference
        // below. Reading through SelfArg makes nil or a destroyed object a SelfError instead of an
        // ordinary argument error.
        auto held = ReadArgs<true, C&>(L, std::index_sequence<0>{});
        lua::Push(L, (*std::get<0>(held)).*(static_cast<const FieldGetForm*>(base)->field));
        return 1;
    }
};

template <class C, class V>
struct FieldSetForm : FormBase {
    V C::*field;
    explicit FieldSetForm(V C::*f) : field(f) {
        argc = 2;
        match = [](lua_State* L, const FormBase*) { return SelfArg<C&>::Is(L, 1) && Arg<V>::Is(L, 2); };
        invoke = &Invoke;
        describe = &Describe<void, std::tuple<C&, V>>::Fill;
    }
    static int Invoke(lua_State* L, const FormBase* base) {
        if (lua_gettop(L) != 2) throw ArityError{};
        // Both values are converted before the assignment, so a value of the wrong type leaves the
        // field as it was.
        auto held = ReadArgs<true, C&, V>(L, std::index_sequence<0, 1>{});
        (*std::get<0>(held)).*(static_cast<const FieldSetForm*>(base)->field) = Arg<V>::Pass(std::get<1>(held));
        return 0;
    }
};

template <class V>
struct VarGetForm : FormBase {
    // The form does not own the variable, which must live for as long as scripts can read it.
    V* var;
    explicit VarGetForm(V* v) : var(v) {
        argc = 0;
        match = [](lua_State*, const FormBase*) { return true; };
        // No count check is made here; staticIndex calls a static getter with no arguments, and
        // any that were passed would be ignored.
        invoke = [](lua_State* L, const FormBase* base) {
            lua::Push(L, *static_cast<const VarGetForm*>(base)->var);
            return 1;
        };
        describe = &Describe<V, std::tuple<>>::Fill;
    }
};

template <class V>
struct VarSetForm : FormBase {
    V* var;
    explicit VarSetForm(V* v) : var(v) {
        argc = 1;
        match = [](lua_State* L, const FormBase*) { return Arg<V>::Is(L, 1); };
        invoke = [](lua_State* L, const FormBase* base) {
            // One value and no object: staticNewIndex calls a static setter as s(v), while
            // instance setters get s(self, v).
            if (lua_gettop(L) != 1) throw ArityError{};
            auto held = ReadArgs<false, V>(L, std::index_sequence<0>{});
            *static_cast<const VarSetForm*>(base)->var = Arg<V>::Pass(std::get<0>(held));
            return 0;
        };
        describe = &Describe<void, std::tuple<V>>::Fill;
    }
};

// Builds a T from exactly the parameter types A and hands it to Lua as a shared_ptr. Each
// constructor signature needs its own CtorForm, and the result type described is T itself.
template <class T, class... A>
struct CtorForm : FormBase {
    CtorForm() {
        argc = static_cast<int>(sizeof...(A));
        match = [](lua_State* L, const FormBase*) {
            return MatchArgs<false>(L, static_cast<std::tuple<A...>*>(nullptr), std::index_sequence_for<A...>{});
        };
        invoke = [](lua_State* L, const FormBase*) {
            if (lua_gettop(L) != static_cast<int>(sizeof...(A))) throw ArityError{};
            return Construct(L, std::index_sequence_for<A...>{});
        };
        describe = &Describe<T, std::tuple<A...>>::Fill;
    }
    template <std::size_t... I>
    static int Construct(lua_State* L, std::index_sequence<I...> seq) {
        // The tuple must outlive the make_shared call, because reference parameters are passed as
        // references into it. With no parameters it is empty and unused.
        [[maybe_unused]] auto held = ReadArgs<false, A...>(L, seq);
        auto object = std::make_shared<T>(Arg<A>::Pass(std::get<I>(held))...);
        // The local shared_ptr is released on return, so after that the object lives only through
        // what was pushed and any owners T itself set up.
        PushSharedPtr(L, object);
        return 1;
    }
};

// Any Lua arguments; the function reads the stack itself.
struct RawForm : FormBase {
    lua_CFunction fn;
    explicit RawForm(lua_CFunction f) : fn(f) {
        // There is no fixed count: match accepts everything, invoke skips the count check, and the
        // signature is marked as varargs. The return value of fn is passed on as the number of
        // results.
        argc = -1;
        match = [](lua_State*, const FormBase*) { return true; };
        invoke = [](lua_State* L, const FormBase* base) { return static_cast<const RawForm*>(base)->fn(L); };
        describe = [](lua_State*, FormSignature& s) { s.varargs = true; };
    }
};

// Event tokens: reading the member gives the token, token + fn / token - fn make an add
// or remove request, and assigning the request back carries it out.
int MakeEventToken(lua_State* L, const std::string& fullName);  // registry reference
// The request at idx for the token; throws with the layer's message for anything else.
Function TakeEventRequest(lua_State* L, int idx, int tokenRef, const std::string& fullName, bool* add);

// Reading an event gives the same token for every object, so the token does not say which object
// it was read from. EventSetForm takes the object from the assignment instead.
template <class S>
struct EventGetForm : FormBase {
    int tokenRef;
    explicit EventGetForm(int token) : tokenRef(token) {
        argc = 1;
        match = [](lua_State* L, const FormBase*) { return SelfArg<S>::Is(L, 1); };
        invoke = [](lua_State* L, const FormBase* base) {
            if (lua_gettop(L) != 1) throw ArityError{};
            // The result is dropped on purpose: the read is done for its checks, so that an event
            // on nil or a destroyed object fails here rather than yielding a token.
            ReadArgs<true, S>(L, std::index_sequence<0>{});
            lua_rawgeti(L, LUA_REGISTRYINDEX, static_cast<const EventGetForm*>(base)->tokenRef);
            return 1;
        };
        describe = &Describe<void, std::tuple<S>>::Fill;
    }
};

// Carries out obj.E = obj.E + fn or obj.E = obj.E - fn. It must be given the same token reference
// as the matching EventGetForm, otherwise TakeEventRequest rejects the request.
template <class AddF, class RemoveF>
struct EventSetForm : FormBase {
    using S = std::tuple_element_t<0, typename Callable<AddF>::Args>;
    mutable AddF add;
    mutable RemoveF remove;
    int tokenRef;
    std::string fullName;
    EventSetForm(AddF a, RemoveF r, int token, std::string name)
        : add(std::move(a)), remove(std::move(r)), tokenRef(token), fullName(std::move(name)) {
        argc = 2;
        // Only the object is tested, so a wrong right-hand side still gets to Invoke and is
        // answered with the usage text from TakeEventRequest.
        match = [](lua_State* L, const FormBase*) { return SelfArg<S>::Is(L, 1); };
        invoke = &Invoke;
        describe = &Describe<void, std::tuple<S>>::Fill;
    }
    static int Invoke(lua_State* L, const FormBase* base) {
        auto* self = static_cast<const EventSetForm*>(base);
        if (lua_gettop(L) != 2) throw ArityError{};
        // The object is read before the request, so a nil or destroyed object is reported ahead of
        // a bad right-hand side.
        auto held = ReadArgs<true, S>(L, std::index_sequence<0>{});
        bool isAdd = false;
        Function fn = TakeEventRequest(L, 2, self->tokenRef, self->fullName, &isAdd);
        if (isAdd) std::invoke(self->add, SelfArg<S>::Pass(std::get<0>(held)), std::move(fn));
        else std::invoke(self->remove, SelfArg<S>::Pass(std::get<0>(held)), std::move(fn));
        return 0;
    }
};

}  // namespace lua::detail
