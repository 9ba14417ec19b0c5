#pragma once
// Shared variables holding a Lua function or a Lua table handle, in `mValue`. Twins. They never
// release their handles. SetValue takes nothing (clears), a handle of their kind, and refuses any
// other value with "<Class>.SetValue: invalid cast: a table is not a function".
#include <any>
#include <string>

#include "platform/engine/behaviour/SharedVariable.h"
#include "platform/lua/Function.h"
#include "platform/lua/Table.h"

namespace Extends {

// The handle's text as Lua's tostring gives it; "null" when unset or its state is closed.
std::string HandleText(const lua::Reference& handle);
// The kind of value the std::any holds, for cast errors.
std::string DescribeHandleValue(const std::any& value);

template <class H>
class SharedLuaValue : public engine::SharedVariable {
public:
    static constexpr const char* kLuaName = std::is_same_v<H, lua::Function> ? "SharedLuaFunction" : "SharedLuaTable";

    H mValue;

    const H& GetHandle() const { return mValue; }
    void SetHandle(H value) { mValue = std::move(value); }

    std::any GetValue() const override { return mValue; }
    void SetValue(const std::any& value) override {
        if (!value.has_value()) {
            mValue = H();
        } else if (const H* handle = std::any_cast<H>(&value)) {
            mValue = *handle;
        } else {
            throw engine::InvalidCastError(std::string(kLuaName) + ".SetValue", DescribeHandleValue(value),
                                           std::is_same_v<H, lua::Function> ? "a function" : "a table");
        }
    }
    std::string ToString() const { return HandleText(mValue); }
};

using SharedLuaFunction = SharedLuaValue<lua::Function>;
using SharedLuaTable = SharedLuaValue<lua::Table>;

}  // namespace Extends
