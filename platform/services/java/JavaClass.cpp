/*
 * Opens a handle on a class alone; Existing runs before the base constructor, so an unknown name
 * throws before anything is counted.
 */
#include "platform/services/java/JavaClass.h"

#include "platform/services/java/JavaBridge.h"
#include "platform/services/java/JavaException.h"

namespace services {

namespace {
std::string Existing(std::string_view className) {
    std::string name(className);
    if (!JavaBridge::Find(name)) throw JavaException::ClassNotFound(name);
    return name;
}
}  // namespace

JavaClass::JavaClass(std::string_view className) : JavaObject(ClassOnly{}, Existing(className)) {}

}  // namespace services
