/*
 * Holds one class as lists of C++ callables and dispatches to them. The builder calls append
 * entries and return the definition, so they chain. Member use then takes one path: FindMethod or
 * FindField picks an entry or raises the Java error, the callable runs, and Checked tests what
 * came back. Construct has its own search and its own check. A member that cannot be found is a
 * JavaException for the caller; a callable that breaks its declaration is a std::logic_error.
 */
#include "platform/services/java/JavaClassDef.h"

#include <algorithm>
#include <stdexcept>

#include "platform/services/java/JavaException.h"

namespace services {

namespace {

// The counts must match, then each argument must pass JavaFits in its position. Nothing is
// converted: an int32 accepted for a Float parameter reaches the callable still as an int32.
bool Fits(const std::vector<JavaType>& params, const JavaArgs& args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!JavaFits(params[i], args[i])) return false;
    }
    return true;
}

// Writes the arguments for error texts: an int32 followed by a null gives "(int, null)", no
// arguments give "()".
std::string ArgumentKinds(const JavaArgs& args) {
    std::string kinds = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) kinds += ", ";
        kinds += JavaValueKind(args[i]);
    }
    return kinds + ")";
}

// Stricter than JavaFits: there is no widening, so an int32 returned for a declared Float is
// refused. JavaObject unpacks numbers with std::get of the exact type, which would throw on it.
// Null passes only for Void, String and Object.
bool ResultFits(JavaType type, const JavaValue& value) {
    switch (type) {
        case JavaType::Void: return std::holds_alternative<std::monostate>(value);
        case JavaType::Bool: return std::holds_alternative<bool>(value);
        case JavaType::Int: return std::holds_alternative<std::int32_t>(value);
        case JavaType::Float: return std::holds_alternative<float>(value);
        case JavaType::Double: return std::holds_alternative<double>(value);
        case JavaType::String:
            return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
        case JavaType::Object:
            return std::holds_alternative<std::shared_ptr<JavaInstance>>(value) ||
                   std::holds_alternative<std::monostate>(value);
    }
    return false;
}

}  // namespace

JavaClassDef::JavaClassDef(std::string name) : name_(std::move(name)) {
    if (name_.empty()) throw std::invalid_argument("JavaClassDef: a class needs a name");
}

JavaClassDef& JavaClassDef::StaticMethod(std::string name, JavaType result, std::vector<JavaType> params,
                                         StaticMethodFn fn) {
    // The flag tells which of the two callables is set; the other stays empty, so dispatch must
    // search with the matching flag.
    methods_.push_back({std::move(name), result, std::move(params), true, std::move(fn), {}});
    return *this;
}

JavaClassDef& JavaClassDef::Method(std::string name, JavaType result, std::vector<JavaType> params, MethodFn fn) {
    methods_.push_back({std::move(name), result, std::move(params), false, {}, std::move(fn)});
    return *this;
}

JavaClassDef& JavaClassDef::StaticField(std::string name, JavaType type, StaticFieldFn fn) {
    fields_.push_back({std::move(name), type, true, std::move(fn), {}});
    return *this;
}

JavaClassDef& JavaClassDef::Field(std::string name, JavaType type, FieldFn fn) {
    fields_.push_back({std::move(name), type, false, {}, std::move(fn)});
    return *this;
}

JavaClassDef& JavaClassDef::Constructor(std::vector<JavaType> params, ConstructorFn fn) {
    constructors_.push_back({std::move(params), std::move(fn)});
    return *this;
}

// The first match in order of definition wins, not the closest. With f(Float) defined before
// f(Int), both of one result type, an int32 argument runs f(Float). The result type must equal the
// declared one, with no widening, and a static method is not found by an instance call or the
// other way round.
const JavaClassDef::MethodEntry& JavaClassDef::FindMethod(std::string_view name, JavaType result,
                                                          const JavaArgs& args, bool isStatic) const {
    auto found = std::find_if(methods_.begin(), methods_.end(), [&](const MethodEntry& m) {
        return m.isStatic == isStatic && m.name == name && m.result == result && Fits(m.params, args);
    });
    if (found == methods_.end()) {
        throw JavaException("java.lang.NoSuchMethodError",
                            name_ + " has no " + (isStatic ? "static " : "") + "method '" + std::string(name) +
                                "' returning " + std::string(JavaTypeName(result)) + " that takes " +
                                ArgumentKinds(args));
    }
    return *found;
}

// Fields have no arguments to tell them apart, so of two with the same name, type and flag only
// the first is reached.
const JavaClassDef::FieldEntry& JavaClassDef::FindField(std::string_view name, JavaType type, bool isStatic) const {
    auto found = std::find_if(fields_.begin(), fields_.end(), [&](const FieldEntry& f) {
        return f.isStatic == isStatic && f.name == name && f.type == type;
    });
    if (found == fields_.end()) {
        throw JavaException("java.lang.NoSuchFieldError", name_ + " has no " + (isStatic ? "static " : "") +
                                                              "field '" + std::string(name) + "' of type " +
                                                              std::string(JavaTypeName(type)));
    }
    return *found;
}

JavaValue JavaClassDef::Checked(JavaValue value, JavaType type, std::string_view member) const {
    if (!ResultFits(type, value)) {
        throw std::logic_error(name_ + "." + std::string(member) + " gave " + std::string(JavaValueKind(value)) +
                               " where it declares " + std::string(JavaTypeName(type)));
    }
    return value;
}

JavaValue JavaClassDef::CallStatic(std::string_view name, JavaType result, const JavaArgs& args) const {
    return Checked(FindMethod(name, result, args, true).staticFn(args), result, name);
}

JavaValue JavaClassDef::Call(JavaInstance& self, std::string_view name, JavaType result, const JavaArgs& args) const {
    return Checked(FindMethod(name, result, args, false).fn(self, args), result, name);
}

JavaValue JavaClassDef::GetStatic(std::string_view name, JavaType type) const {
    return Checked(FindField(name, type, true).staticFn(), type, name);
}

JavaValue JavaClassDef::Get(JavaInstance& self, std::string_view name, JavaType type) const {
    return Checked(FindField(name, type, false).fn(self), type, name);
}

// Failures set for "<init>" are not looked at here; JavaObject asks for them before it calls this.
std::shared_ptr<JavaInstance> JavaClassDef::Construct(const JavaArgs& args) const {
    auto found = std::find_if(constructors_.begin(), constructors_.end(),
                              [&](const ConstructorEntry& c) { return Fits(c.params, args); });
    if (found == constructors_.end()) {
        throw JavaException("java.lang.NoSuchMethodError",
                            name_ + " has no constructor that takes " + ArgumentKinds(args));
    }
    std::shared_ptr<JavaInstance> made = found->fn(args);
    // The name must be exactly this one: the new handle keeps the name it asked for and finds
    // members by it, so another class's object would be passed to callables not written for it.
    if (!made || made->ClassName() != name_) {
        throw std::logic_error(name_ + "'s constructor made no object of its class");
    }
    return made;
}

}  // namespace services
