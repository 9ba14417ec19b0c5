#pragma once
// A tree's named values. The base is untyped: GetValue and SetValue move the value as std::any,
// which can hold whatever crosses to and from scripts (bool, double, std::string, engine objects,
// and the script layer's own handles). Each kind checks what it is given and refuses another
// type with an InvalidCastError.
#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// "<where>: invalid cast: <what> is not <expected>", e.g.
// "SharedInt.SetValue: invalid cast: a text is not an integer".
class InvalidCastError : public std::runtime_error {
public:
    InvalidCastError(std::string_view where, std::string_view what, std::string_view expected);
};

// The kind of value an std::any holds, as cast errors name it ("a text", "a number", "nothing").
std::string DescribeAny(const std::any& value);

class SharedVariable {
public:
    SharedVariable() = default;
    SharedVariable(const SharedVariable&) = delete;
    SharedVariable& operator=(const SharedVariable&) = delete;
    virtual ~SharedVariable() = default;

    std::string name;

    // An empty std::any for an unset value.
    virtual std::any GetValue() const = 0;
    // An empty std::any clears the value.
    virtual void SetValue(const std::any& value) = 0;

    // The value as a scene stores it ("value" of the variable's record); std::invalid_argument
    // for a form the kind does not take. Kinds whose values cannot be stored take only null.
    virtual void ReadValue(const nlohmann::ordered_json& value);
    virtual nlohmann::ordered_json WriteValue() const;
};

// The value kinds a scene can give a tree. They read and write their `Value` directly too.
template <class V>
class SharedValue : public SharedVariable {
public:
    V Value{};

    std::any GetValue() const override { return Value; }
    void SetValue(const std::any& value) override;
    void ReadValue(const nlohmann::ordered_json& value) override;
    nlohmann::ordered_json WriteValue() const override { return Value; }
};

using SharedBool = SharedValue<bool>;
using SharedInt = SharedValue<std::int32_t>;
using SharedFloat = SharedValue<float>;
using SharedString = SharedValue<std::string>;

}  // namespace engine
