#pragma once
// The stand-in for the platform's Java bridge: one class registry for the process, as the phone
// has one Java VM. It starts with the phone's own classes (PhoneClasses.h); tests register
// classes of their own and make any member fail on demand. Handles (JavaObject, JavaClass) are
// what callers hold; every open one is counted, so a test can see that nothing leaks.
// Any thread may use it: the registry is under a lock, the count atomic.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/java/JavaClassDef.h"

namespace services {

class JavaBridge {
public:
    // Adds the class, replacing one of the same name.
    static void Register(JavaClassDef definition);
    static bool Unregister(std::string_view className);
    // Null when there is no class of that name.
    static std::shared_ptr<const JavaClassDef> Find(std::string_view className);

    // From now on every use of that member of that class (any method or field of the name, or
    // "<init>" for its constructors) raises the Java exception given, until ClearFailures.
    static void Fail(std::string className, std::string member, std::string exceptionClass, std::string message);
    static void ClearFailures();
    // Back to the phone's own classes, with no failures set. Open handles stay counted.
    static void Reset();

    // Handles opened and not yet released or dropped.
    static std::int64_t OpenReferences();

    // For the handles: raises the failure set for that member, if any.
    static void RaiseIfFailing(std::string_view className, std::string_view member);
    static void ReferenceOpened();
    static void ReferenceClosed();

private:
    JavaBridge() = delete;
};

}  // namespace services
