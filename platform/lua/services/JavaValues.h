#pragma once
// Java values as scripts pass and get them, for every Lua member over the Java bridge:
//   nil -> null; a boolean -> boolean; a string -> String; a JavaObject -> that object;
//   a number -> int when it is whole and within the 32-bit range, double otherwise (an int
//   also fills a float or double parameter, so 2 reaches a double parameter as 2.0).
// A JavaClass handle holds no object and any other value (a table, a function) has no Java
// form: both are the layer's bad-argument error.
#include <lua.hpp>

#include <memory>

#include "platform/services/java/JavaObject.h"

namespace lua {

// The Lua arguments from `first` to the top.
services::JavaArgs ReadJavaArgs(lua_State* L, int first);
// The handle of the object a member is used on (at 1): the layer's nil-object error for nil.
services::JavaObject& JavaSelf(lua_State* L);
// The handle as Lua holds one (pushed as a JavaObject), or null (nil) for a null handle.
std::shared_ptr<services::JavaObject> ShareJavaObject(services::JavaObject object);

}  // namespace lua
