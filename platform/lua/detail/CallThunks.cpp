/*
 * Turns a Lua call of an exported member into a call of one of its C++ forms. PushMemberFunction
 * picks the thunk when the function is pushed, and the thunk finds its form or entry again through
 * a light userdata upvalue. Both thunks run inside Guarded, which turns C++ exceptions into Lua
 * errors so that none of those it catches crosses the Lua C API.
 */
#include "platform/lua/detail/CallThunks.h"

#include "platform/lua/detail/ErrorTexts.h"
#include "platform/lua/detail/Invoke.h"

namespace lua::detail {

namespace {

// False for nil and for anything that is not a box, so callers must test for a missing object
// separately.
bool IsDeadBox(lua_State* L, int idx) {
    Box* b = ToBox(L, idx);
    return b && b->IsDead();
}

// Runs call, turning what it throws into the layer's error texts for entry. argc: the
// count the call was made with. matched: see BadArgumentText.
template <class Call>
int Guarded(lua_State* L, const MemberEntry& entry, int argc, bool matched, Call call) {
    try {
        return call();
    } catch (const ArityError&) {
        PushText(L, ArityText(entry, argc));
    } catch (const SelfError&) {
        PushText(L, NilIndexText(entry.name));
    } catch (const BadArgument& e) {
        PushText(L, BadArgumentText(entry, e, matched));
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    // Raised only after the catch block has ended, because lua_error does not return and the
    // caught exception must be destroyed first.
    return lua_error(L);
}

int FormThunk(lua_State* L) {
    auto* form = static_cast<const FormBase*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Guarded(L, *form->entry, lua_gettop(L), false, [&] { return form->invoke(L, form); });
}

int OverloadThunk(lua_State* L) {
    auto* entry = static_cast<const MemberEntry*>(lua_touserdata(L, lua_upvalueindex(1)));
    int n = lua_gettop(L);
    return Guarded(L, *entry, n, true, [&] {
        // Tested before any form is matched; otherwise a nil or destroyed object would fail every
        // match and be reported as a wrong argument list.
        if (TakesSelf(entry->kind) && (n == 0 || lua_isnil(L, 1) || IsDeadBox(L, 1))) throw SelfError{};
        // The first form that fits wins, so the order of forms decides between overloads that
        // accept the same values. The count n includes the object in slot 1, and a negative argc
        // accepts any count.
        for (const auto& form : entry->forms)
            if ((form->argc < 0 || form->argc == n) && form->match(L, form.get())) return form->invoke(L, form.get());
        // Reached on a wrong count and also when the count fits but no form accepts the types.
        throw ArityError{};
    });
}

}  // namespace

bool TakesSelf(MemberKind kind) {
    return kind == MemberKind::Method || kind == MemberKind::Getter || kind == MemberKind::Setter ||
           kind == MemberKind::ToString;
}

void PushMemberFunction(lua_State* L, MemberEntry* entry) {
    // The closure holds a bare pointer, so the entry and its forms must outlive the pushed
    // function. The number of forms is read here only: a function pushed for a single form keeps
    // calling that form even if the entry gains another, while OverloadThunk reads the list on
    // each call.
    if (entry->forms.size() == 1) {
        lua_pushlightuserdata(L, entry->forms.front().get());
        lua_pushcclosure(L, &FormThunk, 1);
    } else {
        lua_pushlightuserdata(L, entry);
        lua_pushcclosure(L, &OverloadThunk, 1);
    }
}

void PushCallFailure(lua_State* L, const char* what, const BadArgument* bad) {
    if (bad) PushText(L, BadArgumentText(bad->index, "callable", bad->detail));
    else lua_pushstring(L, what);
}

}  // namespace lua::detail
