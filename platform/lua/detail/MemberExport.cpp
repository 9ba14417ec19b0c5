/*
 * Registers members on an exported class and makes them visible to Lua. AddForm files the form
 * under its group and name in entries, pushes one Lua function for the whole entry and stores it
 * in the tables that serve that kind of member. Instance members are then copied down into derived
 * classes, so an instance lookup finds inherited ones without walking up the bases. Most helpers
 * expect the value to store on top of the stack and leave it there.
 */
#include "platform/lua/Error.h"
#include "platform/lua/StackGuard.h"
#include "platform/lua/detail/CallThunks.h"
#include "platform/lua/detail/ClassInfo.h"

namespace lua::detail {

namespace {

// Part of the key in entries, so a getter and a setter may share a name. Kinds without a group of
// their own, such as methods, constructors and statics, share kClassGroup and clash if they use
// the same name.
enum Group { kClassGroup, kGetterGroup, kSetterGroup, kStaticGetterGroup, kStaticSetterGroup, kToStringGroup };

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

// Sets table[name] to the value on top, leaving the value there.
void SetIn(lua_State* L, int tableRef, const std::string& name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    lua_pushlstring(L, name.data(), name.size());
    // With the table and key pushed, the value that was on top is now at -3. A copy is stored
    // because rawset pops what it uses.
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Serves only the groups that Propagate passes on: getters, setters and methods. Static groups are
// not propagated, and __tostring lives in the metatable.
int TableOf(ClassInfo* c, Group g) {
    switch (g) {
        case kGetterGroup: return c->getters;
        case kSetterGroup: return c->setters;
        default: return c->members;
    }
}

// Names the class defined itself, as opposed to copies received from a base. Propagate relies on
// this to tell an override from an inherited entry.
std::set<std::string>& OwnOf(ClassInfo* c, Group g) {
    switch (g) {
        case kGetterGroup: return c->ownGetters;
        case kSetterGroup: return c->ownSetters;
        default: return c->ownMembers;
    }
}

// Hands the value on top down to derived classes that do not define the name themselves.
void Propagate(lua_State* L, ClassInfo* c, Group g, const std::string& name) {
    for (ClassInfo* d : c->derived) {
        if (g == kToStringGroup) {
            if (d->ownToString) continue;
            lua_rawgeti(L, LUA_REGISTRYINDEX, d->meta);
            lua_pushvalue(L, -2);
            lua_setfield(L, -2, "__tostring");
            lua_pop(L, 1);
        } else {
            // Skipping also leaves out everything below d. If Base, Mid and Leaf form a chain and
            // Mid defines Name, a later Base.Name reaches neither, and Leaf keeps the one from
            // Mid.
            if (OwnOf(d, g).count(name)) continue;
            SetIn(L, TableOf(d, g), name);
        }
        Propagate(L, d, g, name);
    }
}

}  // namespace

// Adds one form to a member, creating the entry on first use. Forms in kClassGroup pile up as
// overloads, while the other groups keep just the latest. Both errors are thrown before any Lua
// table is changed.
void AddForm(ClassInfo* cls, MemberKind kind, const std::string& name, std::unique_ptr<FormBase> form,
             bool extension) {
    lua_State* L = cls->core->L;
    if (cls->library && TakesSelf(kind)) throw Error(cls->name + " is a static library: " + name + " cannot take an object");
    Group group = GroupOf(kind);
    auto& slot = cls->entries[{group, name}];
    if (!slot) {
        slot = std::make_unique<MemberEntry>();
        slot->name = name;
        slot->fullName = cls->name + "." + name;
        slot->kind = kind;
        // The counter is shared with SetConstant, so members and constants have one common
        // registration order.
        slot->order = cls->registered++;
        slot->extension = extension;
    } else if (slot->kind != kind) {
        throw Error(slot->fullName + " is already exported as another kind of member");
    } else if (group != kClassGroup) {
        slot->forms.clear();  // a property or __tostring is replaced, not overloaded
    }
    // The entry is held by unique_ptr, so this back pointer and the one given to the Lua function
    // stay valid when entries grows.
    form->entry = slot.get();
    slot->forms.push_back(std::move(form));

    StackGuard guard(L);
    // The function stays on top through the whole switch, where SetIn and Propagate copy it from.
    PushMemberFunction(L, slot.get());
    switch (kind) {
        case MemberKind::Method:
            // A method goes into two tables, so both Class.Method(obj) and obj:Method() find it.
            SetIn(L, cls->classTable, name);
            SetIn(L, cls->members, name);
            cls->ownMembers.insert(name);
            Propagate(L, cls, kClassGroup, name);
            break;
        case MemberKind::Constructor:
        case MemberKind::Static:
            // Constructors and statics are kept out of members, so an instance lookup does not
            // find them there.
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
            // Lua looks for __tostring in the metatable itself, so it is set there and not in
            // members.
            lua_rawgeti(L, LUA_REGISTRYINDEX, cls->meta);
            lua_pushvalue(L, -2);
            lua_setfield(L, -2, "__tostring");
            lua_pop(L, 1);
            cls->ownToString = true;
            Propagate(L, cls, kToStringGroup, name);
            break;
    }
}

// Expects the constant on top of the stack and pops it. Besides setting it in the class table, it
// keeps a printable record: the string abc is recorded as "abc" with its quotes, and a table just
// as the word table.
void SetConstant(ClassInfo* cls, const std::string& name) {
    lua_State* L = cls->core->L;
    SetIn(L, cls->classTable, name);
    ConstantRecord record{name, luaL_typename(L, -1), "", cls->registered++};
    switch (lua_type(L, -1)) {
        case LUA_TSTRING: record.value.append("\"").append(lua_tostring(L, -1)).append("\""); break;
        case LUA_TBOOLEAN: record.value = lua_toboolean(L, -1) ? "true" : "false"; break;
        case LUA_TNUMBER:
            lua_pushvalue(L, -1);
            record.value = lua_tostring(L, -1);  // converts the copy only
            lua_pop(L, 1);
            break;
        default: record.value = record.type;
    }
    cls->constants.push_back(std::move(record));
    lua_pop(L, 1);
}

}  // namespace lua::detail
