#include <string>

#include "platform/lua/Class.h"
#include "platform/lua/Stack.h"
#include "platform/lua/services/JavaValues.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/script/JavaObjectLuaExtensions.h"

namespace bind {

namespace {

using components::JavaObjectLuaExtensions;

// handle:Name(method, ...): the handle, the method's name, then the Java arguments.
template <class R, R (*Call)(const services::JavaObject&, const std::string&, const services::JavaArgs&)>
int Variadic(lua_State* L) {
    services::JavaObject& handle = lua::JavaSelf(L);
    if (lua_gettop(L) < 2) throw lua::detail::ArityError{};
    if (lua_type(L, 2) != LUA_TSTRING) {
        throw lua::detail::BadArgument{2, "string expected, got " + lua::detail::TypeNameAt(L, 2)};
    }
    const std::string method = lua_tostring(L, 2);
    lua::Push(L, Call(handle, method, lua::ReadJavaArgs(L, 3)));
    return 1;
}

}  // namespace

void RegisterJavaObjectLuaExtensions(lua::State& state) {
    lua::Class<services::JavaObject>(state)
        .RawMethod("CallStatic_int", &Variadic<std::int32_t, &JavaObjectLuaExtensions::CallStatic_int>)
        .Method("CallStaticNP_int", &JavaObjectLuaExtensions::CallStaticNP_int)
        .Method("CallStaticNP", &JavaObjectLuaExtensions::CallStaticNP)
        .Method("CallStaticNP_string", &JavaObjectLuaExtensions::CallStaticNP_string)
        .RawMethod("CallStatic_string",
                   &Variadic<JavaObjectLuaExtensions::Text, &JavaObjectLuaExtensions::CallStatic_string>)
        .Method("CallNP", &JavaObjectLuaExtensions::CallNP);
}

}  // namespace bind
