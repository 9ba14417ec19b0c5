/*
 * Carries a Java exception's class name and message through C++ code as a std::runtime_error, with
 * makers for the missing-class and null-object cases.
 */
#include "platform/services/java/JavaException.h"

namespace services {

namespace {
std::string Text(const std::string& exceptionClass, const std::string& message) {
    std::string text = exceptionClass;
    // An empty message leaves the class name alone, with no colon after it.
    if (!message.empty()) text.append(": ").append(message);
    return text;
}
}  // namespace

// The base is built first, so Text reads both strings before the members move them away.
JavaException::JavaException(std::string exceptionClass, std::string message)
    : std::runtime_error(Text(exceptionClass, message)),
      exceptionClass_(std::move(exceptionClass)),
      message_(std::move(message)) {}

JavaException JavaException::ClassNotFound(const std::string& className) {
    return JavaException("java.lang.ClassNotFoundException", className);
}

JavaException JavaException::NullReceiver(const std::string& member) {
    return JavaException("java.lang.NullPointerException", member + " used on a null object");
}

}  // namespace services
