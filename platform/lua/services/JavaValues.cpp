/*
 * Turns Lua stack values into Java bridge arguments and wraps Java handles for Lua. ReadJavaArgs
 * walks the stack through ReadOne, JavaSelf finds the object a member is used on, and
 * ShareJavaObject makes the handle that gets pushed. Unusable input leaves as a thrown error, not
 * as a return value.
 */
#include "platform/lua/services/JavaValues.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/lua/Stack.h"
#include "platform/services/java/JavaClass.h"

namespace lua {

namespace {

services::JavaValue ReadOne(lua_State* L, int i) {
    switch (lua_type(L, i)) {
        case LUA_TNIL: return std::monostate{};
        case LUA_TBOOLEAN: return lua_toboolean(L, i) != 0;
        case LUA_TSTRING: {
            std::size_t size = 0;
            const char* text = lua_tolstring(L, i, &size);
            return std::string(text, size);
        }
        case LUA_TNUMBER: {
            const double number = lua_tonumber(L, i);
            // NaN fails the first test and infinity the range test, so both stay doubles. The
            // range comes before the cast, which is undefined for a double that does not fit: 2.0
            // gives int 2, 2147483648 stays a double.
            if (std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
            return number;
        }
        default: break;
    }
    if (detail::ToBox(L, i) && lua::Is<std::shared_ptr<services::JavaObject>>(L, i)) {
        auto handle = lua::Get<std::shared_ptr<services::JavaObject>>(L, i);
        // JavaClass is bound as a subclass of JavaObject, so its handle has to be told apart by
        // its dynamic type before AsArgument.
        if (dynamic_cast<services::JavaClass*>(handle.get())) {
            throw detail::BadArgument{i, "a JavaClass holds no object to pass"};
        }
        return handle->AsArgument();
    }
    throw detail::BadArgument{i, "Java value expected, got " + detail::TypeNameAt(L, i)};
}

}  // namespace

services::JavaArgs ReadJavaArgs(lua_State* L, int first) {
    services::JavaArgs args;
    const int top = lua_gettop(L);
    // Trailing nils count towards the top and become null arguments; a first past the top gives an
    // empty list.
    for (int i = first; i <= top; ++i) args.push_back(ReadOne(L, i));
    return args;
}

services::JavaObject& JavaSelf(lua_State* L) {
    detail::Box* box = detail::ToBox(L, 1);
    if (!box) {
        if (lua_isnoneornil(L, 1)) throw detail::SelfError{};
        throw detail::BadArgument{1, "JavaObject expected, got " + detail::TypeNameAt(L, 1)};
    }
    if (!lua::Is<std::shared_ptr<services::JavaObject>>(L, 1)) {
        throw detail::BadArgument{1, "JavaObject expected, got " + detail::TypeNameAt(L, 1)};
    }
    return *lua::Get<std::shared_ptr<services::JavaObject>>(L, 1);
}

std::shared_ptr<services::JavaObject> ShareJavaObject(services::JavaObject object) {
    if (object.IsNull()) return nullptr;
    return std::make_shared<services::JavaObject>(std::move(object));
}

}  // namespace lua
