#pragma once
// What a state was given through lua::Class, lua::Library and lua::Enum, as the layer recorded
// it at registration (never read back from Lua tables, which scripts may change): classes with
// their base, members and argument forms in Lua terms, static libraries, enumerations with
// their values. The API reference (`gamehost api --markdown`) is made from it.
#include <string>
#include <vector>

struct lua_State;

namespace lua {

class State;

struct ExportedForm {
    std::vector<std::string> params;  // Lua terms ("number", "Vector3", "Transform?"); no object
    std::vector<std::string> results;
    bool varargs = false;  // the function reads its arguments itself
};

struct ExportedMember {
    enum class Kind { Constructor, Method, Function, Property, StaticProperty, Event, Constant, ToString };
    Kind kind = Kind::Method;
    std::string name;
    bool extension = false;  // added onto the class after its export
    std::vector<ExportedForm> forms;  // constructors, methods, functions, tostring
    // Properties: the type read, and the type written when it differs; constants: the type.
    std::string type;
    std::string setType;
    bool readable = false;
    bool writable = false;
    std::string value;  // constants, as Lua writes them
};

struct ExportedClass {
    enum class Kind { Class, Library, Enum };
    Kind kind = Kind::Class;
    std::string name;  // Lua name
    std::string base;  // Lua name of the base class, or empty
    bool engineObject = false;
    std::vector<ExportedMember> members;  // own members, in registration order
};

// In registration order (bases before the classes deriving from them).
std::vector<ExportedClass> ListExports(lua_State* L);
std::vector<ExportedClass> ListExports(const State& state);

// The listing as Markdown: a legend of the notation, then classes, static libraries and
// enumerations, each in registration order. Headings start at level 2.
std::string ExportsMarkdown(const std::vector<ExportedClass>& exports);

}  // namespace lua
