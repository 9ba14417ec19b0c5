#pragma once
// A Java exception that crossed the bridge: the Java exception's class name and its message.
// what() reads "<class>: <message>", as Java writes an exception. docs/java-bridge.md lists the
// ones the bridge itself raises.
#include <stdexcept>
#include <string>

namespace services {

class JavaException : public std::runtime_error {
public:
    JavaException(std::string exceptionClass, std::string message);

    const std::string& ExceptionClass() const { return exceptionClass_; }
    const std::string& Message() const { return message_; }

    static JavaException ClassNotFound(const std::string& className);
    static JavaException NullReceiver(const std::string& member);

private:
    std::string exceptionClass_;
    std::string message_;
};

}  // namespace services
