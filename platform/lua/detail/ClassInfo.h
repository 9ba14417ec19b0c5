#pragma once
// Per-state record of one exported class: its Lua tables, ancestry and members.
#include "platform/lua/detail/Box.h"
#include "platform/lua/detail/StateCore.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace lua::detail {

// One address per C++ type, the same in every translation unit.
struct TypeKey {
    const std::type_info* type;
};
template <class T>
inline const TypeKey kTypeKey{&typeid(T)};

// Entry i of a class's chain is its i-th ancestor (0 = itself); up converts a pointer
// to entry i-1's type into one to entry i's type.
struct Ancestor {
    const TypeKey* key;
    void* (*up)(void*);
};

enum class MemberKind { Constructor, Method, Static, Getter, Setter, StaticGetter, StaticSetter, ToString };

struct MemberEntry;

// A form's parameters and results in Lua terms ("number", "Vector3", "Transform?"), for the
// listing of what was exported (platform/lua/Exports.h).
struct FormSignature {
    std::vector<std::string> params;  // the object first, for members used on one
    std::vector<std::string> results;
    bool varargs = false;  // reads the Lua stack itself
};

// One callable form of a member. invoke reads the Lua stack, calls and pushes results;
// it throws ArityError, SelfError, BadArgument or any std::exception.
struct FormBase {
    virtual ~FormBase() = default;
    MemberEntry* entry = nullptr;
    int argc = 0;
    bool (*match)(lua_State*, const FormBase*) = nullptr;  // types only; count checked by caller
    int (*invoke)(lua_State*, const FormBase*) = nullptr;
    // Filled from the C++ signature only when asked: class names are known once all are exported.
    void (*describe)(lua_State*, FormSignature&) = nullptr;
};

struct MemberEntry {
    std::string name;      // Lua name of the member
    std::string fullName;  // "NS.Class.member"
    MemberKind kind;
    std::vector<std::unique_ptr<FormBase>> forms;
    int order = 0;           // registration order within the class
    bool extension = false;  // added onto the class after its export
};

// A plain value of a class table (lua::Library::Constant, lua::Enum::Value), as registered.
struct ConstantRecord {
    std::string name;
    std::string type;   // Lua type name
    std::string value;  // as Lua writes it; strings quoted
    int order = 0;
};

// Thrown by forms, turned into the layer's error texts by the thunks.
struct ArityError {};
struct SelfError {};
struct BadArgument {
    int index;
    std::string detail;
};

struct ClassInfo {
    StateCore* core = nullptr;
    std::string name;  // Lua-facing full name
    const std::type_info* type = nullptr;  // null for libraries
    const TypeKey* key = nullptr;
    std::vector<Ancestor> chain;
    ClassInfo* base = nullptr;
    std::vector<ClassInfo*> derived;
    bool library = false;
    const std::type_info* enumType = nullptr;  // enumerations: the C++ enum they stand for
    bool engine = false;
    void* (*fromObject)(engine::Object*) = nullptr;  // engine classes: Object* -> this type
    bool (*isInstance)(engine::Object*) = nullptr;

    int classTable = LUA_NOREF;
    int meta = LUA_NOREF;
    int members = LUA_NOREF;
    int getters = LUA_NOREF;
    int setters = LUA_NOREF;
    int staticGetters = LUA_NOREF;
    int staticSetters = LUA_NOREF;

    std::map<std::pair<int, std::string>, std::unique_ptr<MemberEntry>> entries;
    std::set<std::string> ownMembers, ownGetters, ownSetters;
    bool ownToString = false;

    // For the listing of what was exported: members that are listener lists, plain values, and
    // the order of registration.
    std::set<std::string> events;
    std::vector<ConstantRecord> constants;
    int registered = 0;

    int Depth(const TypeKey* k) const {
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i].key == k) return static_cast<int>(i);
        return -1;
    }
    // ptr (a pointer to this class) converted to ancestor depth.
    void* Up(void* ptr, int depth) const {
        for (int i = 1; i <= depth && ptr; ++i) ptr = chain[i].up(ptr);
        return ptr;
    }
};

struct ClassDescription {
    std::string luaName;
    const std::type_info* type;
    const TypeKey* key;
    const std::type_info* baseType = nullptr;  // null: no base
    void* (*upToBase)(void*) = nullptr;
    bool engine = false;
    void* (*fromObject)(engine::Object*) = nullptr;
    bool (*isInstance)(engine::Object*) = nullptr;
};

// Set-up of the metamethods every class shares; once per state.
void InstallSharedMetamethods(lua_State* L);
ClassInfo* CreateClass(lua_State* L, const ClassDescription& desc);
ClassInfo* CreateLibrary(lua_State* L, const std::string& luaName);
ClassInfo* FindClass(lua_State* L, const std::type_info& type);  // null when not registered
ClassInfo* RequireClass(lua_State* L, const std::type_info& type);  // throws when not registered
void AddForm(ClassInfo* cls, MemberKind kind, const std::string& name, std::unique_ptr<FormBase> form,
             bool extension = false);
void SetConstant(ClassInfo* cls, const std::string& name);  // value on top of the stack, popped
// The class whose class table is at idx, or null.
ClassInfo* ClassOfTable(lua_State* L, int idx);
// Pushes the table at a dotted global path, creating missing tables on the way.
void PushNamespace(lua_State* L, const std::string& path, bool create);

// Objects into Lua. Both push nil for a null or destroyed engine object.
void PushEngineObject(lua_State* L, engine::Object* object, ClassInfo* fallback, std::shared_ptr<void> owner = {});
void PushShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, const void* identity, ClassInfo* cls);
// A box for a fresh copy that only it owns: no other box can hold the object, so it is not looked
// up, nor listed until C++ takes an owner of it.
void PushFreshShared(lua_State* L, std::shared_ptr<void> owner, void* ptr, ClassInfo* cls);
// Lists the unlisted box at idx, so that pushing its object again finds it.
void ListShared(lua_State* L, int idx, Box* box);

std::string TypeNameAt(lua_State* L, int idx);  // Lua type name, or the class name of a box
[[noreturn]] void ThrowArgType(lua_State* L, int idx, const std::string& expected);

// Lua name of a C++ class, for messages; its C++ name when not registered.
std::string ClassNameOf(lua_State* L, const std::type_info& type);

// Per-thread cache of the class record of T in the last state that asked.
template <class T>
ClassInfo* Lookup(lua_State* L, bool required = true) {
    thread_local std::uint64_t serial = 0;
    thread_local ClassInfo* info = nullptr;
    StateCore* core = StateCore::From(L);
    if (serial != core->serial || !info) {
        info = required ? RequireClass(L, typeid(T)) : FindClass(L, typeid(T));
        serial = info ? core->serial : 0;
    }
    return info;
}

}  // namespace lua::detail
