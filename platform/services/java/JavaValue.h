#pragma once
// What crosses the Java bridge: the kinds of results, fields and parameters, and the values
// themselves. A Java-side object is a JavaInstance that a class implementation makes; callers
// hold it only through counted handles (JavaObject), never as a JavaValue of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/java/JavaInstance.h"

namespace services {

enum class JavaType { Void, Bool, Int, Float, Double, String, Object };

// Null, a boolean, an int, a float, a double, a string or an object.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, float, double, std::string, std::shared_ptr<JavaInstance>>;
using JavaArgs = std::vector<JavaValue>;

// "void", "boolean", "int", "float", "double", "String", "Object".
std::string_view JavaTypeName(JavaType type);
// The kind a value passes as ("null" for null), for messages.
std::string_view JavaValueKind(const JavaValue& value);
// Whether a value may be passed for a parameter of that type: an int also fills a float or
// double parameter, and null a String or Object one.
bool JavaFits(JavaType parameter, const JavaValue& value);

}  // namespace services
