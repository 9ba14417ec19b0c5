/*
 * Keeps one process-wide table of class definitions and one of planned failures, both behind the
 * same mutex, plus an atomic count of open handles. To use a member, a handle gets the definition
 * from Find, asks RaiseIfFailing about that member, and then runs the callable with the lock
 * already released. The phone's own classes are loaded on the first lookup or change of the class
 * table, not at start-up.
 */
#include "platform/services/java/JavaBridge.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "platform/services/java/JavaException.h"
#include "platform/services/java/PhoneClasses.h"

namespace services {

namespace {

struct Failure {
    std::string exceptionClass;
    std::string message;
};

struct Registry {
    std::mutex mutex;
    bool filled = false;
    // std::less<> lets find take a string_view without building a string. Shared ownership lets a
    // caller go on using a definition that Register or Unregister has since dropped from the map.
    std::map<std::string, std::shared_ptr<const JavaClassDef>, std::less<>> classes;
    std::map<std::pair<std::string, std::string>, Failure> failures;

    // Under the lock.
    void FillOnce() {
        if (filled) return;
        filled = true;
        // PhoneClasses runs with the non-recursive mutex held, so it must not call back into
        // Register or Find.
        for (JavaClassDef& definition : PhoneClasses()) {
            std::string name = definition.Name();
            classes[name] = std::make_shared<const JavaClassDef>(std::move(definition));
        }
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::atomic<std::int64_t> openReferences{0};

}  // namespace

void JavaBridge::Register(JavaClassDef definition) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Filling first keeps a later fill from overwriting this class with the phone's own of the
    // same name.
    r.FillOnce();
    // The name is copied out because the move below empties the definition.
    std::string name = definition.Name();
    r.classes[name] = std::make_shared<const JavaClassDef>(std::move(definition));
}

bool JavaBridge::Unregister(std::string_view className) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.FillOnce();
    auto found = r.classes.find(className);
    if (found == r.classes.end()) return false;
    r.classes.erase(found);
    return true;
}

std::shared_ptr<const JavaClassDef> JavaBridge::Find(std::string_view className) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.FillOnce();
    auto found = r.classes.find(className);
    return found == r.classes.end() ? nullptr : found->second;
}

void JavaBridge::Fail(std::string className, std::string member, std::string exceptionClass, std::string message) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // The class need not be registered; a second failure for the same member replaces the first.
    r.failures[{std::move(className), std::move(member)}] = {std::move(exceptionClass), std::move(message)};
}

void JavaBridge::ClearFailures() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.failures.clear();
}

void JavaBridge::Reset() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.failures.clear();
    r.classes.clear();
    r.filled = false;
    r.FillOnce();
}

void JavaBridge::RaiseIfFailing(std::string_view className, std::string_view member) {
    Registry& r = TheRegistry();
    Failure failure;
    {
        std::lock_guard lock(r.mutex);
        // With no failures set, ordinary calls skip building the two key strings.
        if (r.failures.empty()) return;
        auto found = r.failures.find({std::string(className), std::string(member)});
        if (found == r.failures.end()) return;
        // Copied so that the throw happens after the lock is released.
        failure = found->second;
    }
    throw JavaException(std::move(failure.exceptionClass), std::move(failure.message));
}

std::int64_t JavaBridge::OpenReferences() { return openReferences.load(); }
void JavaBridge::ReferenceOpened() { ++openReferences; }
void JavaBridge::ReferenceClosed() { --openReferences; }

}  // namespace services
