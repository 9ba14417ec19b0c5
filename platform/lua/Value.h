#pragma once
// Handle on any Lua value (the "object" of a dynamic call).
#include "platform/lua/Error.h"
#include "platform/lua/Reference.h"

namespace lua {

class Value : public Reference {
public:
    Value() = default;
    static Value FromStack(lua_State* L, int idx) {
        Value v(MakeCore(L, idx));
        if (!v.core_) v.nilState_ = detail::StateCore::From(L)->weak_from_this();
        return v;
    }

    bool IsNil() const { return Type() == LUA_TNIL; }
    // The value converted to T, as an argument of that type would be (nil too, e.g. to
    // std::optional or an unset handle).
    template <class T>
    T As() const;

    bool operator==(const Value& other) const { return SameValue(other); }

private:
    explicit Value(std::shared_ptr<detail::RefCore> core) : Reference(std::move(core)) {}
    std::weak_ptr<detail::StateCore> nilState_;  // a nil read from a state converts in it
};

}  // namespace lua

#include "platform/lua/Stack.h"
