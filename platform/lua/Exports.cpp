#include "platform/lua/Exports.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "platform/lua/Error.h"
#include "platform/lua/State.h"
#include "platform/lua/detail/CallThunks.h"
#include "platform/lua/detail/ClassInfo.h"

namespace lua {

namespace detail {

std::string EnumName(lua_State* L, const std::type_info& type) {
    for (const auto& info : StateCore::From(L)->classes)
        if (info->enumType && *info->enumType == type) return info->name;
    return "integer";
}

}  // namespace detail

namespace {

using detail::ClassInfo;
using detail::MemberEntry;
using detail::MemberKind;
using Kind = ExportedMember::Kind;

ExportedForm Describe(lua_State* L, const MemberEntry& entry, const detail::FormBase& form) {
    detail::FormSignature signature;
    if (form.describe) form.describe(L, signature);
    if (detail::TakesSelf(entry.kind) && !signature.params.empty()) signature.params.erase(signature.params.begin());
    return {std::move(signature.params), std::move(signature.results), signature.varargs};
}

Kind KindOf(const ClassInfo& cls, const MemberEntry& entry) {
    switch (entry.kind) {
        case MemberKind::Constructor: return Kind::Constructor;
        case MemberKind::Method: return Kind::Method;
        case MemberKind::Static: return Kind::Function;
        case MemberKind::Getter:
        case MemberKind::Setter: return cls.events.count(entry.name) ? Kind::Event : Kind::Property;
        case MemberKind::StaticGetter:
        case MemberKind::StaticSetter: return Kind::StaticProperty;
        case MemberKind::ToString: return Kind::ToString;
    }
    throw Error("unknown member kind of " + entry.fullName);
}

ExportedMember NewMember(Kind kind, const std::string& name, bool extension) {
    ExportedMember member;
    member.kind = kind;
    member.name = name;
    member.extension = extension;
    return member;
}

// A getter and a setter of one name make one property, placed where the first was registered.
void AddAccessor(lua_State* L, const MemberEntry& entry, ExportedMember& member) {
    const ExportedForm form = Describe(L, entry, *entry.forms.front());
    if (entry.kind == MemberKind::Getter || entry.kind == MemberKind::StaticGetter) {
        member.readable = true;
        member.type = form.results.empty() ? "nil" : form.results.front();
    } else {
        member.writable = true;
        member.setType = form.params.empty() ? "any" : form.params.front();
    }
}

ExportedClass ListClass(lua_State* L, const ClassInfo& cls) {
    ExportedClass out;
    out.kind = cls.enumType ? ExportedClass::Kind::Enum
               : cls.library ? ExportedClass::Kind::Library
                             : ExportedClass::Kind::Class;
    out.name = cls.name;
    if (cls.base) out.base = cls.base->name;
    out.engineObject = cls.engine;

    std::vector<std::pair<int, ExportedMember>> members;
    std::map<std::pair<Kind, std::string>, std::size_t> accessors;
    for (const auto& [key, entry] : cls.entries) {
        const Kind kind = KindOf(cls, *entry);
        const bool accessor = kind == Kind::Property || kind == Kind::StaticProperty || kind == Kind::Event;
        if (accessor) {
            auto [at, added] = accessors.try_emplace({kind, entry->name}, members.size());
            if (added) members.push_back({entry->order, NewMember(kind, entry->name, entry->extension)});
            auto& [order, member] = members[at->second];
            order = std::min(order, entry->order);
            if (kind == Kind::Event) member.type = "event";
            else AddAccessor(L, *entry, member);
            continue;
        }
        ExportedMember member = NewMember(kind, entry->name, entry->extension);
        for (const auto& form : entry->forms) {
            member.forms.push_back(Describe(L, *entry, *form));
            // Whatever a factory returns, scripts get an instance of the class.
            if (kind == Kind::Constructor) member.forms.back().results = {cls.name};
        }
        members.push_back({entry->order, std::move(member)});
    }
    for (const auto& constant : cls.constants) {
        ExportedMember member = NewMember(Kind::Constant, constant.name, false);
        member.type = constant.type;
        member.value = constant.value;
        members.push_back({constant.order, std::move(member)});
    }
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, member] : members) {
        if (member.setType == member.type) member.setType.clear();
        out.members.push_back(std::move(member));
    }
    return out;
}

// ---------------------------------------------------------------- Markdown

// "AppFramework.LuaManager" -> "luaManager", "WWWManager" -> "wwwManager": how the reference
// names an instance.
std::string InstanceName(const std::string& className) {
    std::string name = className.substr(className.rfind('.') + 1);
    std::size_t caps = 0;
    while (caps < name.size() && std::isupper(static_cast<unsigned char>(name[caps]))) ++caps;
    if (caps > 1 && caps < name.size()) --caps;  // the last capital starts the next word
    for (std::size_t i = 0; i < std::max<std::size_t>(caps, 1) && i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string Call(const std::string& callee, const ExportedForm& form) {
    std::string text = callee + "(" + (form.varargs ? "..." : Join(form.params)) + ")";
    if (!form.results.empty()) text += " → " + Join(form.results);
    return text;
}

std::string Access(const ExportedMember& member) {
    std::string text = member.readable && member.writable ? "read-write" : member.readable ? "read-only" : "write-only";
    if (!member.setType.empty()) text += ", set from `" + member.setType + "`";
    return text;
}

void WriteMember(std::ostream& out, const ExportedClass& cls, const ExportedMember& member) {
    const std::string self = InstanceName(cls.name);
    switch (member.kind) {
        case Kind::Constructor:
        case Kind::Function:
            for (const ExportedForm& form : member.forms)
                out << "- `" << Call(cls.name + "." + member.name, form) << "`\n";
            break;
        case Kind::Method:
            for (const ExportedForm& form : member.forms) out << "- `" << Call(self + ":" + member.name, form) << "`\n";
            break;
        case Kind::ToString:
            out << "- `tostring(" << self << ")` → string\n";
            break;
        case Kind::Property:
            out << "- `" << self << "." << member.name << "`: `" << (member.readable ? member.type : member.setType)
                << "`, " << Access(member) << "\n";
            break;
        case Kind::StaticProperty:
            out << "- `" << cls.name << "." << member.name << "`: `"
                << (member.readable ? member.type : member.setType) << "`, " << Access(member) << "\n";
            break;
        case Kind::Event:
            out << "- `" << self << "." << member.name << "`: event; `" << self << "." << member.name << " = " << self
                << "." << member.name << " + fn` adds a function, `- fn` removes it\n";
            break;
        case Kind::Constant:
            out << "- `" << cls.name << "." << member.name << "` = `" << member.value << "`";
            if (cls.kind != ExportedClass::Kind::Enum) out << " (" << member.type << ")";
            out << "\n";
            break;
    }
}

void WriteClass(std::ostream& out, const ExportedClass& cls) {
    out << "\n### " << cls.name << "\n";
    if (cls.kind == ExportedClass::Kind::Class) {
        out << "\n" << (cls.engineObject ? "Engine object" : "Record");
        if (!cls.base.empty()) out << ", derives from `" << cls.base << "`";
        out << ".\n";
    }
    bool own = false, extensions = false;
    for (const ExportedMember& member : cls.members) (member.extension ? extensions : own) = true;
    if (own) out << "\n";
    for (const ExportedMember& member : cls.members)
        if (!member.extension) WriteMember(out, cls, member);
    if (!extensions) return;
    out << "\nExtension members, added onto `" << cls.name << "` after its export:\n\n";
    for (const ExportedMember& member : cls.members)
        if (member.extension) WriteMember(out, cls, member);
}

const char* const kLegend = R"(
Each line is one form as a script writes it: `Class.Function(...)` and `Class.New(...)` on the class
table, `instance:Method(...)` and `instance.property` on an instance, with the property's type and
whether scripts may set it. Overloads are lines of their own; a call picks the form by argument
count, then the first whose types fit. A class's own members come first, then the extension
members other parts of the system added onto it. An engine object is one userdata per object (nil
once destroyed); a record is a value held by Lua.

Types are in Lua terms:

- `number`: any Lua number; `integer`: a number, truncated toward zero
- `boolean`, `string`, `table`, `function`: those Lua values; function, table and list parameters also
  take nil (no function, no table, an empty list)
- `bytes`: a Lua string of raw bytes (an array of numbers is taken too)
- `any`: any Lua value; `class`: a class table, such as `Camera`
- `Vector3`, `Color`, ...: the base script's value types (a plain table with the fields works too)
- an exported class by its Lua name; an enumeration by its name (its values are numbers)
- `T?`: a T or nil; `T[]`: an array table of T; `table<K, V>`: a table from K to V
- `(...)`: the function reads its arguments itself
- `→ a, b`: the results of a call
)";

}  // namespace

std::vector<ExportedClass> ListExports(lua_State* L) {
    if (!L) throw Error("ListExports: the Lua state is closed");
    std::vector<ExportedClass> out;
    for (const auto& info : detail::StateCore::From(L)->classes) out.push_back(ListClass(L, *info));
    return out;
}

std::vector<ExportedClass> ListExports(const State& state) { return ListExports(state.LuaState()); }

std::string ExportsMarkdown(const std::vector<ExportedClass>& exports) {
    std::ostringstream out;
    out << kLegend;
    const std::pair<ExportedClass::Kind, const char*> sections[] = {{ExportedClass::Kind::Class, "Classes"},
                                                                    {ExportedClass::Kind::Library, "Static libraries"},
                                                                    {ExportedClass::Kind::Enum, "Enumerations"}};
    for (const auto& [kind, title] : sections) {
        out << "\n## " << title << "\n";
        for (const ExportedClass& cls : exports)
            if (cls.kind == kind) WriteClass(out, cls);
    }
    return out.str();
}

}  // namespace lua
