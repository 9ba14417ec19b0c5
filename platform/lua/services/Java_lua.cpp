#include <memory>
#include <string>

#include "platform/lua/Class.h"
#include "platform/lua/Stack.h"
#include "platform/lua/services/JavaValues.h"
#include "platform/lua/services/ServicesBindings.h"
#include "platform/services/java/JavaClass.h"

namespace lua {

namespace {

// JavaObject.New(className, ...): the constructor's arguments follow the name.
int NewObject(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        throw detail::BadArgument{1, "string expected, got " + detail::TypeNameAt(L, 1)};
    }
    const std::string className = lua_tostring(L, 1);
    lua::Push(L, ShareJavaObject(services::JavaObject(className, ReadJavaArgs(L, 2))));
    return 1;
}

std::string Describe(const services::JavaObject& handle, const char* kind) {
    if (handle.IsNull()) return std::string(kind) + " null";
    return std::string(kind) + " " + handle.ClassName();
}

}  // namespace

void RegisterJava(State& state) {
    using services::JavaClass;
    using services::JavaObject;
    // A script's handle is released when it calls Dispose or when Lua collects it: the handle's
    // destructor then only lowers the bridge's count, touching no Lua state.
    lua::Class<JavaObject>(state, "JavaObject")
        .Raw("New", &NewObject)
        .Method("Dispose", [](JavaObject& handle) { handle.Dispose(); })
        .ToString([](const JavaObject& handle) { return Describe(handle, "JavaObject"); });
    lua::Class<JavaClass, JavaObject>(state, "JavaClass")
        .Constructor([](const std::string& className) { return std::make_shared<JavaClass>(className); })
        .ToString([](const JavaClass& handle) { return Describe(handle, "JavaClass"); });
}

}  // namespace lua
