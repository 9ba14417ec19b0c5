#pragma once
// A counted handle on a Java class, for its static methods and fields. A class handle holds no
// object: an instance call or field read on it raises the null-receiver JavaException.
#include <string>
#include <string_view>

#include "platform/services/java/JavaObject.h"

namespace services {

class JavaClass : public JavaObject {
public:
    // JavaException (ClassNotFoundException) when the bridge has no class of that name.
    explicit JavaClass(std::string_view className);
};

}  // namespace services
