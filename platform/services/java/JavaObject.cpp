/*
 * Ties each open handle to one step of the bridge's count and sends member use through Invoke. A
 * handle is null, open on a class alone (no instance), or open on an object; open_ decides whether
 * it is counted. Moves hand the count over unchanged, and Dispose is the one place that lowers it.
 * Handles keep the class name, not the definition, so a class registered anew takes effect on
 * handles already open.
 */
#include "platform/services/java/JavaObject.h"

#include "platform/services/java/JavaBridge.h"
#include "platform/services/java/JavaException.h"

namespace services {

namespace {

std::shared_ptr<const JavaClassDef> RequireClass(const std::string& className) {
    auto definition = JavaBridge::Find(className);
    if (!definition) throw JavaException::ClassNotFound(className);
    return definition;
}

std::string MemberText(const char* what, std::string_view member) {
    std::string text = what;
    text.append(" '").append(member).append("'");
    return text;
}

}  // namespace

JavaObject::JavaObject(std::string_view className, const JavaArgs& args) {
    std::string name(className);
    auto definition = RequireClass(name);
    JavaBridge::RaiseIfFailing(name, "<init>");
    instance_ = definition->Construct(args);
    // Opening comes last: if Construct throws, the destructor does not run, so nothing may have
    // been counted yet.
    className_ = std::move(name);
    open_ = true;
    JavaBridge::ReferenceOpened();
}

JavaObject::JavaObject(ClassOnly, std::string className) : className_(std::move(className)), open_(true) {
    JavaBridge::ReferenceOpened();
}

JavaObject JavaObject::Adopt(std::shared_ptr<JavaInstance> instance) {
    JavaObject object;
    if (!instance) return object;
    // Read before the move below leaves instance null.
    object.className_ = instance->ClassName();
    object.instance_ = std::move(instance);
    object.open_ = true;
    JavaBridge::ReferenceOpened();
    return object;
}

JavaObject::JavaObject(JavaObject&& other) noexcept
    : className_(std::move(other.className_)), instance_(std::move(other.instance_)), open_(other.open_) {
    // Makes other null, so its destructor does not count the same reference down again.
    other.open_ = false;
    other.className_.clear();
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        // Gives up this handle's own reference first; without the self check, assigning a handle
        // to itself would release it.
        Dispose();
        className_ = std::move(other.className_);
        instance_ = std::move(other.instance_);
        open_ = other.open_;
        other.open_ = false;
        other.className_.clear();
    }
    return *this;
}

JavaObject::~JavaObject() { Dispose(); }

void JavaObject::Dispose() {
    if (!open_) return;
    open_ = false;
    instance_.reset();
    className_.clear();
    // Only the count: no Lua state or lock is touched, so a finaliser may drop a handle.
    JavaBridge::ReferenceClosed();
}

JavaValue JavaObject::AsArgument() const {
    // Sharing the instance opens no handle, so the count stays as it is.
    if (!instance_) return std::monostate{};
    return instance_;
}

JavaValue JavaObject::Invoke(Access access, std::string_view member, JavaType type, const JavaArgs& args) const {
    const bool isStatic = access == Access::StaticMethod || access == Access::StaticField;
    const bool isMethod = access == Access::Method || access == Access::StaticMethod;
    // A class handle passes for static access only; a null handle fails for both.
    if (!open_ || (!isStatic && !instance_)) {
        throw JavaException::NullReceiver(MemberText(isMethod ? "method" : "field", member));
    }
    // The local pointer keeps the definition alive while its callable runs, even if that callable
    // unregisters the class.
    auto definition = RequireClass(className_);
    // Comes before the member is looked up, so a failure can be set even for a name the class does
    // not define.
    JavaBridge::RaiseIfFailing(className_, member);
    switch (access) {
        case Access::Method: return definition->Call(*instance_, member, type, args);
        case Access::StaticMethod: return definition->CallStatic(member, type, args);
        case Access::Field: return definition->Get(*instance_, member, type);
        case Access::StaticField: return definition->GetStatic(member, type);
    }
    return std::monostate{};
}

}  // namespace services
