#pragma once
// Handle on any Lua value (the "object" of a dynamic call).
#include "platform/lua/Error.h"
#include "platform/lua/Reference.h"

namespace lua {

class Value : public Reference {
public:
    Value() = default;
    static Value FromStack(lua_State* L, int idx) { return Value(MakeCore(L, idx)); }

    bool IsNil() const { return Type() == LUA_TNIL; }
    // The value converted to T, as an argument of that type would be.
    template <class T>
    T As() const;

    bool operator==(const Value& other) const { return SameValue(other); }

private:
    explicit Value(std::shared_ptr<detail::RefCore> core) : Reference(std::move(core)) {}
};

}  // namespace lua

#include "platform/lua/Stack.h"
