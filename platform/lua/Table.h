#pragma once
// Handle on a Lua table. Reads and writes are raw (no metamethods), so they cannot run
// Lua code and are safe outside a protected call.
#include "platform/lua/Reference.h"

namespace lua {

class Value;

class Table : public Reference {
public:
    Table() = default;
    static Table FromStack(lua_State* L, int idx);  // nil gives an unset handle; throws unless a table

    template <class V = Value, class K>
    V Get(const K& key) const;
    template <class K, class V>
    void Set(const K& key, const V& value) const;
    // Length as the # operator gives it (raw).
    int Length() const;

    bool operator==(const Table& other) const { return SameValue(other); }

private:
    explicit Table(std::shared_ptr<detail::RefCore> core) : Reference(std::move(core)) {}
    friend class State;
};

}  // namespace lua

#include "platform/lua/Stack.h"
