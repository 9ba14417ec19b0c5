/*
 * Names types and values for error messages, and decides which arguments a parameter accepts when
 * JavaClassDef looks for a method or constructor.
 */
#include "platform/services/java/JavaValue.h"

namespace services {

std::string_view JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Bool: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::Float: return "float";
        case JavaType::Double: return "double";
        case JavaType::String: return "String";
        case JavaType::Object: return "Object";
    }
    return "?";
}

std::string_view JavaValueKind(const JavaValue& value) {
    // The cases follow the order of the alternatives in JavaValue, so a change to that order must
    // be made here too.
    switch (value.index()) {
        case 0: return "null";
        case 1: return "boolean";
        case 2: return "int";
        case 3: return "float";
        case 4: return "double";
        case 5: return "String";
        default: return "Object";
    }
}

// Widening goes one way: int32 to Float or Double, float to Double. So 3 fits Int, Float and
// Double, 2.5f fits Float and Double, and 2.5 fits only Double. Null fits neither Bool nor the
// numbers, and nothing fits Void.
bool JavaFits(JavaType parameter, const JavaValue& value) {
    const bool isNull = std::holds_alternative<std::monostate>(value);
    switch (parameter) {
        case JavaType::Void: return false;
        case JavaType::Bool: return std::holds_alternative<bool>(value);
        case JavaType::Int: return std::holds_alternative<std::int32_t>(value);
        case JavaType::Float:
            return std::holds_alternative<float>(value) || std::holds_alternative<std::int32_t>(value);
        case JavaType::Double:
            return std::holds_alternative<double>(value) || std::holds_alternative<float>(value) ||
                   std::holds_alternative<std::int32_t>(value);
        case JavaType::String: return isNull || std::holds_alternative<std::string>(value);
        case JavaType::Object: return isNull || std::holds_alternative<std::shared_ptr<JavaInstance>>(value);
    }
    return false;
}

}  // namespace services
