#pragma once
// One class as the Java bridge knows it: its static and instance methods (by name, result type
// and parameter types), its static and instance fields (by name and type) and its constructors.
// Class implementations are C++ callables; the phone's own classes are defined this way
// (PhoneClasses.h), and so are the classes tests register.
//
// A call picks the first member of that name and result type whose parameters the arguments fit
// (JavaFits); none is a NoSuchMethodError, a missing field a NoSuchFieldError. A callable may
// throw JavaException to raise a Java exception. A value it returns that does not fit the
// declared type is a fault of the implementation: std::logic_error.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/java/JavaValue.h"

namespace services {

class JavaClassDef {
public:
    using StaticMethodFn = std::function<JavaValue(const JavaArgs&)>;
    using MethodFn = std::function<JavaValue(JavaInstance& self, const JavaArgs&)>;
    using StaticFieldFn = std::function<JavaValue()>;
    using FieldFn = std::function<JavaValue(JavaInstance& self)>;
    using ConstructorFn = std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)>;

    explicit JavaClassDef(std::string name);

    const std::string& Name() const { return name_; }

    JavaClassDef& StaticMethod(std::string name, JavaType result, std::vector<JavaType> params, StaticMethodFn fn);
    JavaClassDef& Method(std::string name, JavaType result, std::vector<JavaType> params, MethodFn fn);
    JavaClassDef& StaticField(std::string name, JavaType type, StaticFieldFn fn);
    JavaClassDef& Field(std::string name, JavaType type, FieldFn fn);
    JavaClassDef& Constructor(std::vector<JavaType> params, ConstructorFn fn);

    // Dispatch, as the bridge's handles use it. self is an instance of this class.
    JavaValue CallStatic(std::string_view name, JavaType result, const JavaArgs& args) const;
    JavaValue Call(JavaInstance& self, std::string_view name, JavaType result, const JavaArgs& args) const;
    JavaValue GetStatic(std::string_view name, JavaType type) const;
    JavaValue Get(JavaInstance& self, std::string_view name, JavaType type) const;
    std::shared_ptr<JavaInstance> Construct(const JavaArgs& args) const;

private:
    struct MethodEntry {
        std::string name;
        JavaType result;
        std::vector<JavaType> params;
        bool isStatic;
        StaticMethodFn staticFn;
        MethodFn fn;
    };
    struct FieldEntry {
        std::string name;
        JavaType type;
        bool isStatic;
        StaticFieldFn staticFn;
        FieldFn fn;
    };
    struct ConstructorEntry {
        std::vector<JavaType> params;
        ConstructorFn fn;
    };

    const MethodEntry& FindMethod(std::string_view name, JavaType result, const JavaArgs& args, bool isStatic) const;
    const FieldEntry& FindField(std::string_view name, JavaType type, bool isStatic) const;
    JavaValue Checked(JavaValue value, JavaType type, std::string_view member) const;

    std::string name_;
    std::vector<MethodEntry> methods_;
    std::vector<FieldEntry> fields_;
    std::vector<ConstructorEntry> constructors_;
};

}  // namespace services
