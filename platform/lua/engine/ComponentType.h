#pragma once
// A component type as scripts name it in GetComponent / AddComponent: a type name
// ("Camera", "LuaLooper", or a dotted Lua class name such as "AppFramework.LuaManager") or
// an exported class table (Camera, AppFramework.LuaManager).
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/lua/TypeRef.h"
#include "platform/lua/Value.h"

namespace lua {

class ComponentType {
public:
    // std::invalid_argument for anything but a string or a class table.
    static ComponentType FromValue(const Value& value);

    bool Matches(const engine::Component& component) const;
    // The names to try in engine::ComponentRegistry, most specific first.
    std::vector<std::string> RegistryNames() const;
    // As shown in messages.
    const std::string& Text() const { return text_; }

private:
    std::string text_;  // the name as given, or the class's Lua name
    TypeRef type_;      // the exported class, when the name resolves to one
};

}  // namespace lua
