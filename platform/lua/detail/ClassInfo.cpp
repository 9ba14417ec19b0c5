/*
 * Builds Lua class tables and instance metatables for C++ types, and wraps C++ objects in userdata
 * boxes that use them. CreateClass or CreateLibrary lays out the tables, then AddForm fills them
 * with closures whose light userdata points at a FormBase or MemberEntry. A call from Lua enters
 * FormThunk or OverloadThunk, which runs the form's invoke and turns C++ exceptions into Lua
 * errors. Tables are held as registry references in ClassInfo, while StateCore owns the records
 * and the shared metamethods. InstallSharedMetamethods has to run before the first CreateClass,
 * and a base class has to be created before its derived classes.
 */
#include "platform/lua/detail/ClassInfo.h"

#include "platform/lua/ArgumentError.h"
#include "platform/lua/Error.h"
#include "platform/lua/Function.h"
#include "platform/lua/Reference.h"
#include "platform/lua/detail/Forms.h"

#include <cxxabi.h>

#include <cstdlib>

namespace lua::detail {

namespace {

// Field of a class table's metatable that leads back to its record.
const char* const kClassKey = "__gluaclass";

// First half of the key in ClassInfo::entries. Two members may share a name when their groups
// differ, so a getter and a setter called "x" occupy two entries.
enum Group { kClassGroup, kGetterGroup, kSetterGroup, kStaticGetterGroup, kStaticSetterGroup, kToStringGroup };

// Constructor, Method and Static fall through to kClassGroup and so compete for one name. A static
// "Create" next to a method "Create" meets the same entry in AddForm and is refused there.
Group GroupOf(MemberKind kind) {
    switch (kind) {
        case MemberKind::Getter: return kGetterGroup;
        case MemberKind::Setter: return kSetterGroup;
        case MemberKind::StaticGetter: return kStaticGetterGroup;
        case MemberKind::StaticSetter: return kStaticSetterGroup;
        case MemberKind::ToString: return kToStringGroup;
        default: return kClassGroup;
    }
}

// These kinds expect the object at stack index 1. OverloadThunk uses this to test that slot before
// matching, and AddForm to keep such members out of libraries.
bool TakesSelf(MemberKind kind) {
    return kind == MemberKind::Method || kind == MemberKind::Getter || kind == MemberKind::Setter ||
           kind == MemberKind::ToString;
}

// Gives "1 argument" for 1, and the plural for other counts, so 0 reads "0 arguments".
std::string CountText(int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

// The layer's error texts for a failed call of a member.
void PushArity(lua_State* L, const MemberEntry* e, int n) {
    // n is a Lua stack count, so for obj:Move(5) it is 2: the object counts as an argument.
    // Constructors and overloaded members get a general text that leaves n out.
    std::string text;
    if (e->kind == MemberKind::Constructor) text = "invalid arguments to ctor method: " + e->fullName;
    else if (e->forms.size() > 1) text = "invalid arguments to method: " + e->fullName;
    else text = "no form of " + e->fullName + " takes " + CountText(n);
    lua_pushlstring(L, text.data(), text.size());
}

// matched: the types fitted a form but a value did not convert (a destroyed object).
void PushBad(lua_State* L, const MemberEntry* e, const BadArgument& bad, bool matched = false) {
    // With several forms and no match there is no single parameter list to blame, so the text
    // stays general. With one form, or once a form has matched, the index and detail apply to a
    // known parameter: "bad argument #2 to 'NS.Class.Move' (...)".
    std::string text;
    if (e->kind == MemberKind::Constructor) text = "invalid arguments to ctor method: " + e->fullName;
    else if (e->forms.size() > 1 && !matched) text = "invalid arguments to method: " + e->fullName;
    else text = "bad argument #" + std::to_string(bad.index) + " to '" + e->fullName + "' (" + bad.detail + ")";
    lua_pushlstring(L, text.data(), text.size());
}

// Takes the short member name, not the full one, to give "attempt to index Move on a nil value".
void PushSelfMissing(lua_State* L, const std::string& name) {
    std::string text = "attempt to index " + name + " on a nil value";
    lua_pushlstring(L, text.data(), text.size());
}

// False for a value that is not a box, so such a value goes on to type matching and is reported as
// a wrong argument rather than a missing object.
bool IsDeadBox(lua_State* L, int idx) {
    Box* b = ToBox(L, idx);
    return b && b->IsDead();
}

// Entry point for a member with a single form; upvalue 1 is the FormBase. There is no matching
// step here: invoke itself checks the count, the object and the arguments, and reports trouble by
// throwing.
int FormThunk(lua_State* L) {
    auto* form = static_cast<const FormBase*>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        return form->invoke(L, form);
    } catch (const ArityError&) {
        // ArityError, SelfError and BadArgument do not derive from std::exception, so each needs
        // its own handler ahead of the general one.
        PushArity(L, form->entry, lua_gettop(L));
    } catch (const SelfError&) {
        PushSelfMissing(L, form->entry->name);
    } catch (const BadArgument& e) {
        PushBad(L, form->entry, e);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    // lua_error may leave by longjmp, which skips destructors. It is therefore called after the
    // handlers have ended, when the exception object and the helpers' strings are already gone.
    return lua_error(L);
}

// Entry point for a member with two or more forms; upvalue 1 is the MemberEntry, so the forms are
// read at call time. The first form in registration order that fits is called, with no ranking of
// better or worse fits.
int OverloadThunk(lua_State* L) {
    auto* entry = static_cast<const MemberEntry*>(lua_touserdata(L, lua_upvalueindex(1)));
    int n = lua_gettop(L);
    try {
        // Tested before matching, since a nil or destroyed object would otherwise fail the forms'
        // type checks and be reported as invalid arguments.
        if (TakesSelf(entry->kind) && (n == 0 || lua_isnil(L, 1) || IsDeadBox(L, 1))) throw SelfError{};
        // A negative argc accepts any count. With forms of argc 2 and 3, a call with 3 values
        // skips the first without calling its match. A catch-all form registered early hides later
        // ones whose calls it also matches.
        for (const auto& form : entry->forms)
            if ((form->argc < 0 || form->argc == n) && form->match(L, form.get())) return form->invoke(L, form.get());
        throw ArityError{};
    } catch (const ArityError&) {
        PushArity(L, entry, n);
    } catch (const SelfError&) {
        PushSelfMissing(L, entry->name);
    } catch (const BadArgument& e) {
        // A BadArgument thrown here comes from the chosen form's invoke, after its types were
        // accepted, hence the flag that asks for the detailed text.
        PushBad(L, entry, e, true);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return lua_error(L);
}

// Instance read of a key that is neither a method nor a property.
int MissingThunk(lua_State* L) {
    // A live object yields nil for an unknown key, as a plain Lua table would. A destroyed one
    // raises an error instead, so that use of a dead object is not mistaken for an absent field.
    Box* b = ToBox(L, 1);
    if (!b || b->IsDead()) {
        lua_pushfstring(L, "attempt to index %s on a nil value", lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?");
        return lua_error(L);
    }
    lua_pushnil(L);
    return 1;
}

// Instance write of a key without a setter.
int BadSetThunk(lua_State* L) {
    auto* info = static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    Box* b = ToBox(L, 1);
    // The type test comes first because lua_tostring converts a number in place on the stack,
    // which would change the key looked up below. The pointer stays valid while the string sits in
    // slot 2.
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
    if (!b || b->IsDead()) {
        lua_pushfstring(L, "attempt to index %s on a nil value", key);
        return lua_error(L);
    }
    // Reached when no setter took the key, so a getter of that name means a read-only property.
    // The getters table includes inherited entries, so a base class's read-only property is
    // recognised too.
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->getters);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    bool readOnly = !lua_isnil(L, -1);
    lua_pop(L, 2);
    if (readOnly) lua_pushfstring(L, "%s.%s is read-only", info->name.c_str(), key);
    else lua_pushfstring(L, "%s has no member named '%s'", info->name.c_str(), key);
    return lua_error(L);
}

// Class table write: read-only statics fail, anything else is stored as a Lua field.
int StaticBadSetThunk(lua_State* L) {
    auto* info = static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    // A name with a static getter but no static setter ends up here and is refused, since a raw
    // field stored under it would hide the getter from then on.
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->staticGetters);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    bool readOnly = !lua_isnil(L, -1);
    lua_pop(L, 2);
    if (readOnly) {
        lua_pushfstring(L, "%s.%s is read-only", info->name.c_str(),
                        lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?");
        return lua_error(L);
    }
    // Trims the stack to table, key and value. The raw store is needed because an ordinary one
    // would call __newindex, and so this function, again.
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// The metamethod that ends a box's life: memory from lua_newuserdata is released by Lua without
// running C++ destructors, so the Box destructor is called by hand.
int BoxGc(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b) return 0;
    StateCore* core = StateCore::From(L);
    // A counter rather than a flag, because destroying a box can release its owner and run further
    // C++ code. Nested finalizers take it 0, 1, 2, 1, 0, so it stays above zero until the
    // outermost one is done.
    ++core->finalizing;
    b->~Box();
    b->magic = 0;
    --core->finalizing;
    return 0;
}

// Compares identity, not the userdata address, so two boxes made for one object under different
// classes are equal. A value that is not a box makes the result false.
int BoxEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    lua_pushboolean(L, a && b && a->identity == b->identity);
    return 1;
}

// Default __tostring for classes that neither define nor inherit another. An engine object prints
// as "Name (Class)", or "null" once its Object() is gone; other boxes print just the class name.
int BoxToString(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b) {
        lua_pushstring(L, "userdata");
        return 1;
    }
    if (b->kind == BoxKind::Engine) {
        engine::Object* o = b->Object();
        if (!o) lua_pushstring(L, "null");
        else lua_pushfstring(L, "%s (%s)", o->GetName().c_str(), b->cls->name.c_str());
    } else {
        lua_pushstring(L, b->cls->name.c_str());
    }
    return 1;
}

int CallableGc(lua_State* L) {
    auto* header = static_cast<CallableHeader*>(lua_touserdata(L, 1));
    // A null destroy means there is nothing to release, or that it has been released already: the
    // pointer is cleared after use, so a second call does nothing.
    if (!header || !header->destroy) return 0;
    StateCore* core = StateCore::From(L);
    ++core->finalizing;
    header->destroy(header);
    header->destroy = nullptr;
    --core->finalizing;
    return 0;
}

// A new table holding a copy of the table at ref (none: empty), as a registry reference.
int NewTableCopy(lua_State* L, int ref) {
    // Copying spares instance lookups a walk through the ancestors, but the copy is a snapshot.
    // Members added to the base afterwards reach it through Propagate.
    lua_newtable(L);
    if (ref != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            // lua_next needs the key left on the stack for the next step, while lua_rawset
            // consumes one. The stack goes from key, value to key, key, value, and the store then
            // takes the upper two.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -5);
        }
        lua_pop(L, 1);
    }
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Leaves the named factory function on the stack in place of the table it came from, ready for its
// arguments and lua_call.
void PushFactory(lua_State* L, const char* name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->factoriesRef);
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

// Sets table[name] to the value on top, leaving the value there.
void SetIn(lua_State* L, int tableRef, const std::string& name) {
    // The store is raw because the target may be a class table, whose __newindex would treat the
    // write as one made by a script.
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Covers the groups handed down to derived classes. kToStringGroup has no table of its own and is
// dealt with in Propagate through the metatable.
int TableOf(ClassInfo* c, Group g) {
    switch (g) {
        case kGetterGroup: return c->getters;
        case kSetterGroup: return c->setters;
        default: return c->members;
    }
}

// Names a class defined itself, as opposed to those copied from its base; the tables alone cannot
// tell the two apart. Must choose by the same groups as TableOf.
std::set<std::string>& OwnOf(ClassInfo* c, Group g) {
    switch (g) {
        case kGetterGroup: return c->ownGetters;
        case kSetterGroup: return c->ownSetters;
        default: return c->ownMembers;
    }
}

// Hands the value on top down to derived classes that do not define the name themselves.
void Propagate(lua_State* L, ClassInfo* c, Group g, const std::string& name) {
    // A derived class with its own definition stops the descent for its whole subtree. With A, B
    // from A and C from B, adding "Foo" to A changes neither B nor C if B has its own "Foo",
    // because C takes B's.
    for (ClassInfo* d : c->derived) {
        if (g == kToStringGroup) {
            if (d->ownToString) continue;
            lua_rawgeti(L, LUA_REGISTRYINDEX, d->meta);
            lua_pushvalue(L, -2);
            lua_setfield(L, -2, "__tostring");
            lua_pop(L, 1);
        } else {
            if (OwnOf(d, g).count(name)) continue;
            SetIn(L, TableOf(d, g), name);
        }
        Propagate(L, d, g, name);
    }
}

// "A.B.C" gives three parts and "A" gives one. Empty parts are kept: "A..B" gives "A", "" and "B".
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Stores the value at idx under a dotted global name. A namespace table already there
// (made for a nested name) is merged into the value, so "A.B" may follow "A.B.C".
void PlaceGlobal(lua_State* L, const std::string& path, int idx) {
    // idx has to be an absolute stack index, since the pushes below would shift a relative one.
    // For "A.B.C" the parent is the table "A.B", created if absent, and the leaf is "C".
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) lua_pushvalue(L, LUA_GLOBALSINDEX);
    else PushNamespace(L, path.substr(0, dot), true);
    std::string leaf = dot == std::string::npos ? path : path.substr(dot + 1);
    lua_pushlstring(L, leaf.data(), leaf.size());
    lua_rawget(L, -2);
    // The rawequal test avoids copying a table into itself when the value is already in place. Old
    // entries are written raw into the new value and win over fields of the same name there; the
    // old table's metatable is not carried over.
    if (lua_type(L, -1) == LUA_TTABLE && !lua_rawequal(L, -1, idx)) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, idx);
        }
    }
    lua_pop(L, 1);
    lua_pushlstring(L, leaf.data(), leaf.size());
    lua_pushvalue(L, idx);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// The class table with the static index functions; left on the stack.
void PushClassTable(lua_State* L, ClassInfo* info, ClassInfo* base) {
    // The getter and setter tables must exist already, as they are passed to the factories here.
    // The metatable keeps info as a light userdata, so the record has to stay at one address for
    // as long as the class table is in use.
    lua_newtable(L);
    int ct = lua_gettop(L);
    lua_newtable(L);
    PushFactory(L, "staticIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->staticGetters);
    // Static getters are not copied from the base as instance members are. The index function is
    // given the base's class table instead, or nil when there is no base.
    if (base) lua_rawgeti(L, LUA_REGISTRYINDEX, base->classTable);
    else lua_pushnil(L);
    lua_call(L, 2, 1);
    lua_setfield(L, -2, "__index");
    PushFactory(L, "staticNewIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->staticSetters);
    lua_pushlightuserdata(L, info);
    lua_pushcclosure(L, &StaticBadSetThunk, 1);
    lua_call(L, 2, 1);
    lua_setfield(L, -2, "__newindex");
    // The mark by which ClassOfTable recognises a class table and gets back to its record.
    lua_pushlightuserdata(L, info);
    lua_setfield(L, -2, kClassKey);
    lua_setmetatable(L, ct);
}

// Ownership passes to the state. The vector holds unique_ptrs, so its growth does not move the
// records that closures and other classes point to.
ClassInfo* Adopt(StateCore* core, std::unique_ptr<ClassInfo> owned) {
    ClassInfo* info = owned.get();
    core->classes.push_back(std::move(owned));
    return info;
}

}  // namespace

void InstallSharedMetamethods(lua_State* L) {
    StateCore* core = StateCore::From(L);
    // One function value for each metamethod, shared by every class. For __eq this matters to the
    // result: the Lua API used here calls it for two userdata with different metatables only if
    // both hold the same function.
    lua_pushcfunction(L, &BoxGc);
    core->gcRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, &BoxEq);
    core->eqRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, &BoxToString);
    core->toStringRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    lua_pushcfunction(L, &CallableGc);
    lua_setfield(L, -2, "__gc");
    core->callableMetaRef = luaL_ref(L, LUA_REGISTRYINDEX);
}

ClassInfo* CreateClass(lua_State* L, const ClassDescription& desc) {
    StateCore* core = StateCore::From(L);
    // One C++ type maps to one Lua class per state, because byType resolves a type to a single
    // record. A second export is refused with the name already in use.
    if (auto it = core->byType.find(*desc.type); it != core->byType.end())
        throw Error(Demangle(*desc.type) + " is already exported to Lua as " + it->second->name);
    ClassInfo* base = nullptr;
    if (desc.baseType) {
        // The base's tables, chain and metatable are read below, so it has to be complete by now.
        base = FindClass(L, *desc.baseType);
        if (!base)
            throw Error("the base class " + Demangle(*desc.baseType) + " of " + desc.luaName + " must be exported first");
    }
    auto owned = std::make_unique<ClassInfo>();
    ClassInfo* info = owned.get();
    info->core = core;
    info->name = desc.luaName;
    info->type = desc.type;
    info->key = desc.key;
    info->base = base;
    info->engine = desc.engine;
    info->fromObject = desc.fromObject;
    info->isInstance = desc.isInstance;
    // With C from B from A, the chain of C becomes C, B, A. B's copied first entry has a null up,
    // as it was the start of its own chain, so entry 1 is given the conversion from C to B; entry
    // 2 already holds B to A. Up relies on this order.
    info->chain.push_back({desc.key, nullptr});
    if (base) {
        info->chain.insert(info->chain.end(), base->chain.begin(), base->chain.end());
        info->chain[1].up = desc.upToBase;
    }

    StackGuard guard(L);
    info->members = NewTableCopy(L, base ? base->members : LUA_NOREF);
    info->getters = NewTableCopy(L, base ? base->getters : LUA_NOREF);
    info->setters = NewTableCopy(L, base ? base->setters : LUA_NOREF);
    info->staticGetters = NewTableCopy(L, LUA_NOREF);
    info->staticSetters = NewTableCopy(L, LUA_NOREF);

    // The metatable carried by each box of this class. MissingThunk and BadSetThunk are handed to
    // the factories as handlers for keys that the members, getters and setters do not cover.
    lua_newtable(L);
    int meta = lua_gettop(L);
    PushFactory(L, "instanceIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->members);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->getters);
    lua_pushlightuserdata(L, info);
    lua_pushcclosure(L, &MissingThunk, 1);
    lua_call(L, 3, 1);
    lua_setfield(L, meta, "__index");
    PushFactory(L, "instanceNewIndex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, info->setters);
    lua_pushlightuserdata(L, info);
    lua_pushcclosure(L, &BadSetThunk, 1);
    lua_call(L, 2, 1);
    lua_setfield(L, meta, "__newindex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->gcRef);
    lua_setfield(L, meta, "__gc");
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->eqRef);
    lua_setfield(L, meta, "__eq");
    // Takes whatever the base has now, so a custom __tostring is inherited along with the members.
    // One added to the base later arrives through Propagate.
    if (base) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, base->meta);
        lua_getfield(L, -1, "__tostring");
        lua_remove(L, -2);
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, core->toStringRef);
    }
    lua_setfield(L, meta, "__tostring");
    lua_pushvalue(L, meta);
    info->meta = luaL_ref(L, LUA_REGISTRYINDEX);

    PushClassTable(L, info, base);
    lua_pushvalue(L, -1);
    info->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    PlaceGlobal(L, info->name, lua_gettop(L));

    // Registration follows PlaceGlobal, which throws if part of the dotted path is not a table. In
    // that case neither byType nor the base's derived list holds a pointer to the record, which is
    // destroyed with owned.
    Adopt(core, std::move(owned));
    core->byType[*desc.type] = info;
    if (base) base->derived.push_back(info);
    // The new class may suit some types better than the cached answer, including types cached as
    // having no class at all.
    core->engineCache.clear();
    return info;
}

// A library has a class table and static tables but no instance metatable, members or C++ type. It
// is not entered in byType, so FindClass does not return it.
ClassInfo* CreateLibrary(lua_State* L, const std::string& luaName) {
    StateCore* core = StateCore::From(L);
    auto owned = std::make_unique<ClassInfo>();
    ClassInfo* info = owned.get();
    info->core = core;
    info->name = luaName;
    info->library = true;
    StackGuard guard(L);
    info->staticGetters = NewTableCopy(L, LUA_NOREF);
    info->staticSetters = NewTableCopy(L, LUA_NOREF);
    PushClassTable(L, info, nullptr);
    lua_pushvalue(L, -1);
    info->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    PlaceGlobal(L, luaName, lua_gettop(L));
    return Adopt(core, std::move(owned));
}

ClassInfo* FindClass(lua_State* L, const std::type_info& type) {
    StateCore* core = StateCore::From(L);
    auto it = core->byType.find(type);
    return it == core->byType.end() ? nullptr : it->second;
}

ClassInfo* RequireClass(lua_State* L, const std::type_info& type) {
    ClassInfo* info = FindClass(L, type);
    if (!info) throw Error(Demangle(type) + " is not exported to Lua");
    return info;
}

void AddForm(ClassInfo* cls, MemberKind kind, const std::string& name, std::unique_ptr<FormBase> form) {
    // Uses the state kept in the core, so closures can be added without a lua_State from the
    // caller.
    lua_State* L = cls->core->L;
    if (cls->library && TakesSelf(kind)) throw Error(cls->name + " is a static library: " + name + " cannot take an object");
    Group group = GroupOf(kind);
    // Entries belong to one class, so a derived class that adds "Foo" starts a fresh list of
    // forms. Its closure replaces the inherited one and does not fall back to the base's
    // overloads.
    auto& slot = cls->entries[{group, name}];
    if (!slot) {
        slot = std::make_unique<MemberEntry>();
        slot->name = name;
        slot->fullName = cls->name + "." + name;
        slot->kind = kind;
    } else if (slot->kind != kind) {
        throw Error(slot->fullName + " is already exported as another kind of member");
    } else if (group != kClassGroup) {
        slot->forms.clear();  // a property or __tostring is replaced, not overloaded
    }
    form->entry = slot.get();
    slot->forms.push_back(std::move(form));

    StackGuard guard(L);
    // The second form of a name swaps the direct thunk for the overload thunk. A script that
    // stored the earlier function can still call it, because adding an overload keeps the first
    // FormBase alive at the same address.
    if (slot->forms.size() == 1) {
        lua_pushlightuserdata(L, slot->forms.front().get());
        lua_pushcclosure(L, &FormThunk, 1);
    } else {
        lua_pushlightuserdata(L, slot.get());
        lua_pushcclosure(L, &OverloadThunk, 1);
    }
    switch (kind) {
        case MemberKind::Method:
            // A method goes into both tables: members serves obj:Foo(), the class table serves
            // Class.Foo(obj). Just the members copy is handed down to derived classes.
            SetIn(L, cls->classTable, name);
            SetIn(L, cls->members, name);
            cls->ownMembers.insert(name);
            Propagate(L, cls, kClassGroup, name);
            break;
        case MemberKind::Constructor:
        case MemberKind::Static:
            // Not put in members, so constructors and statics are not offered as instance methods.
            SetIn(L, cls->classTable, name);
            break;
        case MemberKind::Getter:
            SetIn(L, cls->getters, name);
            cls->ownGetters.insert(name);
            Propagate(L, cls, kGetterGroup, name);
            break;
        case MemberKind::Setter:
            SetIn(L, cls->setters, name);
            cls->ownSetters.insert(name);
            Propagate(L, cls, kSetterGroup, name);
            break;
        case MemberKind::StaticGetter:
            SetIn(L, cls->staticGetters, name);
            break;
        case MemberKind::StaticSetter:
            SetIn(L, cls->staticSetters, name);
            break;
        case MemberKind::ToString:
            // Stored in the instance metatable, where tostring looks, so the registered name does
            // not affect what scripts call.
            lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
            lua_pushvalue(L, -2);
            lua_setfield(L, -2, "__tostring");
            lua_pop(L, 1);
            cls->ownToString = true;
            Propagate(L, cls, kToStringGroup, name);
            break;
    }
}

void SetConstant(ClassInfo* cls, const std::string& name) {
    lua_State* L = cls->core->L;
    // The raw store bypasses __newindex, which could call a static setter or refuse the name. The
    // final pop removes the class table and the caller's value.
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->classTable);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

ClassInfo* ClassOfTable(lua_State* L, int idx) {
    // The type test runs first so that nothing has been pushed when this returns early; past this
    // point two values are on the stack and are popped together.
    if (lua_type(L, idx) != LUA_TTABLE || !lua_getmetatable(L, idx)) return nullptr;
    lua_getfield(L, -1, kClassKey);
    auto* info = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<ClassInfo*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 2);
    // Libraries carry the same mark but have no C++ type, so they give null as well.
    return info && info->type ? info : nullptr;
}

void PushNamespace(lua_State* L, const std::string& path, bool create) {
    // Walks from the globals with raw access, so metamethods do not interfere when a part is a
    // class table that holds nested names. Each step drops the parent, leaving one table on the
    // stack at the end.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string& part : Split(path)) {
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        if (lua_isnil(L, -1) && create) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        // Without create, a missing part is nil and fails here too. Both values are popped before
        // the throw, so the stack is back at its starting height.
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 2);
            throw Error("cannot export into " + path + ": " + part + " is not a table");
        }
        lua_remove(L, -2);
    }
}

namespace {

// The registered class that fits an engine object best: its own, else the most derived
// registered ancestor. Cached by dynamic type.
ClassInfo* ResolveEngine(StateCore* core, engine::Object* object, ClassInfo* fallback) {
    // Needs a live, non-null object, since typeid reads the dynamic type through it.
    std::type_index type(typeid(*object));
    auto cached = core->engineCache.find(type);
    ClassInfo* best = nullptr;
    if (cached != core->engineCache.end()) {
        best = cached->second;
    } else {
        auto exact = core->byType.find(type);
        if (exact != core->byType.end() && exact->second->engine) {
            best = exact->second;
        } else {
            // The longest chain is the most derived match. If a type has no class of its own but
            // fits one with a chain of 1 and another with a chain of 3, the latter wins; between
            // equal lengths the earlier registered one stays.
            for (const auto& c : core->classes)
                if (c->engine && c->isInstance && c->isInstance(object) && (!best || c->chain.size() > best->chain.size()))
                    best = c.get();
        }
        // A null result is cached too and saves repeating the scan. The fallback is applied after
        // this line because it depends on the caller, not on the object's type.
        core->engineCache[type] = best;
    }
    if (!best) best = fallback;
    if (!best) throw Error("no Lua class is exported for " + Demangle(typeid(*object)));
    return best;
}

}  // namespace

void PushEngineObject(lua_State* L, engine::Object* object, ClassInfo* fallback, std::shared_ptr<void> owner) {
    if (!object || object->IsDestroyed()) {
        lua_pushnil(L);
        return;
    }
    StateCore* core = StateCore::From(L);
    // One box per object is reused, so an object pushed twice is the same Lua value and works as a
    // table key. The box is also checked against the pointer, as an entry under this id may belong
    // to another object or a dead one.
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->objectsRef);
    lua_pushnumber(L, static_cast<lua_Number>(object->GetInstanceID()));
    lua_rawget(L, -2);
    if (Box* found = ToBox(L, -1); found && found->Object() == object) {
        // A box first made without an owner takes the one offered now; an owner already held is
        // not replaced.
        if (owner && !found->owner) found->owner = std::move(owner);
        lua_remove(L, -2);
        return;
    }
    // The stack is cleared before ResolveEngine, which throws when no class fits.
    lua_pop(L, 2);
    ClassInfo* cls = ResolveEngine(core, object, fallback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->objectsRef);
    // The Box is constructed before the metatable is attached, so the __gc that destroys it cannot
    // run on raw memory.
    Box* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->cls = cls;
    box->kind = BoxKind::Engine;
    box->liveness = object->Liveness();
    box->identity = box->liveness.get();
    box->owner = std::move(owner);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
    lua_setmetatable(L, -2);
    lua_pushnumber(L, static_cast<lua_Number>(object->GetInstanceID()));
    lua_pushvalue(L, -2);
    // The stack is objects table, box, id, box, which puts the table at -4. The box below the id
    // remains as the result.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const void* identity, ClassInfo* cls) {
    StateCore* core = StateCore::From(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core->sharedRef);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_rawget(L, -2);
    // A listed box serves if its class is cls or derives from it. One made as Derived satisfies a
    // request for Base, but one made as Base does not satisfy Derived: Depth gives -1, and a new
    // box takes its place in the table. The two still compare equal by identity.
    if (Box* found = ToBox(L, -1); found && found->identity == identity && found->cls->Depth(cls->key) >= 0) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    Box* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->cls = cls;
    box->kind = BoxKind::Shared;
    box->ptr = ptr;
    box->identity = identity;
    box->owner = std::move(owner);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The returned buffer is allocated with malloc and belongs to the caller, hence std::free,
    // which accepts null. If demangling fails the raw name is used; for example "3Foo" becomes
    // "Foo" on success.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : type.name();
    std::free(text);
    return result;
}

std::string TypeNameAt(lua_State* L, int idx) {
    // A box reports its class rather than "userdata", and a dead one reads "destroyed Transform",
    // which tells a stale object from a wrong type.
    if (Box* b = ToBox(L, idx)) return (b->IsDead() ? "destroyed " : "") + b->cls->name;
    return luaL_typename(L, idx);
}

void ThrowArgType(lua_State* L, int idx, const std::string& expected) {
    throw ArgumentError(idx, expected + " expected, got " + TypeNameAt(L, idx));
}

std::string ClassNameOf(lua_State* L, const std::type_info& type) {
    ClassInfo* info = FindClass(L, type);
    return info ? info->name : Demangle(type);
}

// Leaves the message on the stack without raising it, so the caller decides when to leave C++.
// When bad is given, what is ignored.
void PushCallFailure(lua_State* L, const char* what, const BadArgument* bad) {
    if (bad) {
        std::string text = "bad argument #" + std::to_string(bad->index) + " to callable (" + bad->detail + ")";
        lua_pushlstring(L, text.data(), text.size());
    } else {
        lua_pushstring(L, what);
    }
}

// Expects the userdata on top of the stack. It must begin with a CallableHeader, because
// CallableGc casts the start of the block to one.
void SetCallableMeta(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->callableMetaRef);
    lua_setmetatable(L, -2);
}

// The token is recognised by being this very table, not by its text: TakeEventRequest compares it
// with rawequal. The returned registry reference keeps it alive and has to be passed back there as
// tokenRef.
int MakeEventToken(lua_State* L, const std::string& fullName) {
    lua_createtable(L, 0, 1);
    lua_pushlstring(L, fullName.data(), fullName.size());
    lua_setfield(L, -2, "event");
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateCore::From(L)->tokenMetaRef);
    lua_setmetatable(L, -2);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

Function TakeEventRequest(lua_State* L, int idx, int tokenRef, const std::string& fullName, bool* add) {
    StateCore* core = StateCore::From(L);
    bool ok = false;
    // First check: the value must carry the request metatable, which rules out a plain function or
    // table assigned to the event.
    if (lua_type(L, idx) == LUA_TTABLE && lua_getmetatable(L, idx)) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, core->requestMetaRef);
        ok = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
    }
    if (ok) {
        // Second check: the request must stem from this event's token. It rejects obj.A = obj.B +
        // fn, where the request is genuine but belongs to B.
        lua_getfield(L, idx, "token");
        lua_rawgeti(L, LUA_REGISTRYINDEX, tokenRef);
        ok = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
    }
    if (!ok) {
        // "NS.Class.Clicked" gives "Clicked". Without a dot, rfind returns npos, adding 1 wraps to
        // 0, and the whole name is used.
        std::string name = fullName.substr(fullName.rfind('.') + 1);
        throw Error("event " + fullName + " may only be used on the left of an add or remove: obj." + name +
                    " = obj." + name + " + fn or obj." + name + " = obj." + name + " - fn");
    }
    lua_getfield(L, idx, "add");
    *add = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    lua_getfield(L, idx, "fn");
    Function fn = Function::FromStack(L, lua_gettop(L));
    lua_pop(L, 1);
    return fn;
}

}  // namespace lua::detail
