#pragma once
// A counted reference to a Java-side object, as the bridge hands them out: made by class name
// and constructor arguments, or returned by a call or a field read. It counts as open
// (JavaBridge::OpenReferences) from then until Dispose or its destruction. A null handle (a
// Java null, or a disposed handle) holds and counts nothing; anything used on it raises the
// null-receiver JavaException. Move-only: a second reference is a second handle.
//
// Calls name the member and take the result type as R: void, bool, std::int32_t, float,
// std::optional<std::string> (Java strings may be null) or JavaObject. Static calls and reads
// go to the object's class.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/services/java/JavaValue.h"

namespace services {

class JavaObject {
public:
    JavaObject() = default;
    // A new object of the class: JavaException for a missing class, no constructor that takes
    // the arguments, or what the constructor raises.
    JavaObject(std::string_view className, const JavaArgs& args);
    // A new reference to an object the bridge gave; null gives a null handle.
    static JavaObject Adopt(std::shared_ptr<JavaInstance> instance);

    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    virtual ~JavaObject();

    bool IsNull() const { return !open_; }
    // Releases the reference now; the handle is null afterwards. Idempotent.
    void Dispose();
    // The class of the object; empty when null.
    const std::string& ClassName() const { return className_; }
    // The object as an argument of another call (null for a null handle or a class handle).
    JavaValue AsArgument() const;

    template <class R = void>
    R Call(std::string_view method, const JavaArgs& args = {}) const {
        return Result<R>(Invoke(Access::Method, method, TypeOf<R>(), args));
    }
    template <class R = void>
    R CallStatic(std::string_view method, const JavaArgs& args = {}) const {
        return Result<R>(Invoke(Access::StaticMethod, method, TypeOf<R>(), args));
    }
    template <class R>
    R Get(std::string_view field) const {
        return Result<R>(Invoke(Access::Field, field, TypeOf<R>(), {}));
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return Result<R>(Invoke(Access::StaticField, field, TypeOf<R>(), {}));
    }

protected:
    enum class Access { Method, StaticMethod, Field, StaticField };
    // A counted handle on the class alone (JavaClass).
    struct ClassOnly {};
    JavaObject(ClassOnly, std::string className);

    JavaValue Invoke(Access access, std::string_view member, JavaType type, const JavaArgs& args) const;

private:
    template <class R>
    static constexpr JavaType TypeOf() {
        if constexpr (std::is_void_v<R>) return JavaType::Void;
        else if constexpr (std::is_same_v<R, bool>) return JavaType::Bool;
        else if constexpr (std::is_same_v<R, std::int32_t>) return JavaType::Int;
        else if constexpr (std::is_same_v<R, float>) return JavaType::Float;
        else if constexpr (std::is_same_v<R, double>) return JavaType::Double;
        else if constexpr (std::is_same_v<R, std::optional<std::string>>) return JavaType::String;
        else {
            static_assert(std::is_same_v<R, JavaObject>, "a Java result is void, bool, int32, float, double, "
                                                         "optional<string> or JavaObject");
            return JavaType::Object;
        }
    }
    template <class R>
    static R Result(JavaValue value) {
        if constexpr (std::is_void_v<R>) return;
        else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
            if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
            return std::nullopt;
        } else if constexpr (std::is_same_v<R, JavaObject>) {
            if (auto* object = std::get_if<std::shared_ptr<JavaInstance>>(&value)) return Adopt(std::move(*object));
            return JavaObject();
        } else {
            return std::get<R>(value);
        }
    }

    std::string className_;
    std::shared_ptr<JavaInstance> instance_;
    bool open_ = false;
};

}  // namespace services
