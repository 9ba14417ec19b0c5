/*
 * Moves values into tree variables from scripts and scenes. A script's value arrives as std::any
 * and goes through FromAny, which either converts it or refuses it. A scene's value goes through
 * FieldCodec instead. A refused script value raises InvalidCastError, worded by DescribeAny and
 * Expected.
 */
#include "platform/engine/behaviour/SharedVariable.h"

#include <cmath>
#include <limits>

#include "platform/engine/behaviour/TaskRegistry.h"
#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/Object.h"

namespace engine {

InvalidCastError::InvalidCastError(std::string_view where, std::string_view what, std::string_view expected)
    : std::runtime_error(std::string(where) + ": invalid cast: " + std::string(what) + " is not " +
                         std::string(expected)) {}

std::string DescribeAny(const std::any& value) {
    if (!value.has_value()) return "nothing";
    const std::type_info& type = value.type();
    if (type == typeid(bool)) return "a boolean";
    if (type == typeid(double) || type == typeid(float) || type == typeid(std::int32_t) ||
        type == typeid(std::int64_t)) {
        return "a number";
    }
    if (type == typeid(std::string)) return "a text";
    if (type == typeid(Ref<Object>)) return "an engine object";
    return "a " + ShortTypeName(type);
}

// Pairs with the null that the base WriteValue gives, so a kind that stores nothing still reads
// back its own record.
void SharedVariable::ReadValue(const nlohmann::ordered_json& value) {
    if (!value.is_null()) {
        throw std::invalid_argument("a " + SharedVariableRegistry::NameOf(*this) + " keeps no value in a scene");
    }
}

nlohmann::ordered_json SharedVariable::WriteValue() const { return nullptr; }

namespace {

const char* Expected(const bool*) { return "a boolean"; }
const char* Expected(const std::int32_t*) { return "an integer"; }
const char* Expected(const float*) { return "a number"; }
const char* Expected(const std::string*) { return "a text"; }

// A number from a script is a double; the integer kind takes it truncated toward zero, as every
// integer parameter does.
template <class V>
bool FromAny(const std::any& value, V& out) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a mismatch
    // falls through to the number case.
    if (const V* same = std::any_cast<V>(&value)) {
        out = *same;
        return true;
    }
    // Booleans stay out of this branch, so a number never turns into a boolean.
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        const double* number = std::any_cast<double>(&value);
        if (!number) return false;
        if constexpr (std::is_integral_v<V>) {
            // Checked before the cast, since converting an out-of-range or NaN double to an
            // integer is undefined. 2147483647.5 passes and becomes 2147483647; -2.9 becomes -2.
            if (!std::isfinite(*number) || std::fabs(*number) >= 2147483648.0) return false;
            out = static_cast<V>(std::trunc(*number));
        } else {
            out = static_cast<V>(*number);
        }
        return true;
    }
    return false;
}

}  // namespace

template <class V>
void SharedValue<V>::SetValue(const std::any& value) {
    if (!value.has_value()) {
        Value = V{};
        return;
    }
    // FromAny writes only on success, so a refused value leaves the old one in place.
    if (!FromAny(value, Value)) {
        throw InvalidCastError(SharedVariableRegistry::NameOf(*this) + ".SetValue", DescribeAny(value),
                               Expected(static_cast<const V*>(nullptr)));
    }
}

template <class V>
void SharedValue<V>::ReadValue(const nlohmann::ordered_json& value) {
    Value = FieldCodec<V>::Read(value, ReferenceResolver::None());
}

// The template bodies live in this file, so each kind used elsewhere must be instantiated here; a
// new one also needs an Expected overload.
template class SharedValue<bool>;
template class SharedValue<std::int32_t>;
template class SharedValue<float>;
template class SharedValue<std::string>;

}  // namespace engine
