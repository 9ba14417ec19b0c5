#pragma once
// A parsed JSON value (object, array, text, number, boolean or null) whose object keys can be
// looked up. Used for small configuration and message texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace components {

class JSONObject {
public:
    // Baked: a level deeper than the maximum depth, kept as its JSON text.
    enum class Type { Null, String, Number, Object, Array, Bool, Baked };

    // No limit on the depth.
    static constexpr int Unlimited = -2;

    JSONObject() = default;
    // Parses JSON text. Containers nested deeper than maxDepth levels (the root is level 0) are
    // kept as their JSON text when storeExcessLevels is set, else dropped as null. Without
    // strict, comments are allowed. Malformed text is an error.
    explicit JSONObject(std::string_view text, int maxDepth = Unlimited, bool storeExcessLevels = false,
                        bool strict = false);

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsNumber() const { return type_ == Type::Number; }
    // True for a number written without a fraction or exponent.
    bool IsInteger() const { return type_ == Type::Number && isInteger_; }

    // The text of a String, the JSON text of a Baked level; empty otherwise.
    const std::string& StringValue() const { return text_; }
    // A number as a 32-bit float, and as a 64-bit integer (a real truncates toward zero,
    // saturating at the range ends); 0 for other kinds.
    float FloatValue() const { return static_cast<float>(number_); }
    double DoubleValue() const { return number_; }
    std::int64_t IntegerValue() const { return integer_; }
    bool BoolValue() const { return boolean_; }

    // The value under a key of an object (ordinal comparison), or null when there is none or
    // this is not an object.
    const JSONObject* GetField(std::string_view key) const;
    bool HasField(std::string_view key) const { return GetField(key) != nullptr; }

    // Element or member count of an array or object; 0 otherwise.
    std::size_t Count() const { return list_.size(); }
    // Elements of an array, or member values of an object in their order.
    const std::vector<JSONObject>& List() const { return list_; }
    // Member keys of an object, in their order.
    const std::vector<std::string>& Keys() const { return keys_; }

private:
    friend struct JsonObjectBuilder;

    Type type_ = Type::Null;
    bool isInteger_ = false;
    bool boolean_ = false;
    double number_ = 0;
    std::int64_t integer_ = 0;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<JSONObject> list_;
};

}  // namespace components
