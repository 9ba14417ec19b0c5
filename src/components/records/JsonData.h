#pragma once
// One value of a JSON tree read by JsonMapper, or built by code to be written by it. Objects keep
// their keys in insertion order. Reading a value as a kind it does not hold is an error whose
// text names the kind asked for ("Instance of JsonData doesn't hold a long").
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace components {

class JsonData {
public:
    enum class Type { Null, Object, Array, String, Int, Long, Double, Boolean };

    JsonData() = default;
    JsonData(std::nullptr_t);
    JsonData(bool value);
    // A C++ int and narrower is an Int, wider integers a Long (unsigned 64-bit values past the
    // Long range become a Double).
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    JsonData(T value);
    JsonData(double value);
    JsonData(std::string value);
    JsonData(std::string_view value);
    JsonData(const char* value);

    struct Member;
    using Members = std::vector<Member>;
    using Elements = std::vector<JsonData>;

    static JsonData Object();
    static JsonData Array();
    // Whole containers at once; a key that occurs twice is an argument error.
    static JsonData Object(Members members);
    static JsonData Array(Elements elements);

    Type GetJsonType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetJsonType() == Type::Null; }
    bool IsObject() const { return GetJsonType() == Type::Object; }
    bool IsArray() const { return GetJsonType() == Type::Array; }
    bool IsString() const { return GetJsonType() == Type::String; }
    bool IsInt() const { return GetJsonType() == Type::Int; }
    bool IsLong() const { return GetJsonType() == Type::Long; }
    bool IsDouble() const { return GetJsonType() == Type::Double; }
    bool IsBoolean() const { return GetJsonType() == Type::Boolean; }

    // An int or a long; a long gives its low 32 bits.
    std::int32_t GetInt() const;
    // An int or a long.
    std::int64_t GetLong() const;
    // Only a real: an integer value is not one.
    double GetDouble() const;
    const std::string& GetString() const;
    bool GetBoolean() const;

    // The value under a key of an object; a missing key is an error.
    const JsonData& operator[](std::string_view key) const;
    JsonData& operator[](std::string_view key);
    // The element at a position of an array.
    const JsonData& operator[](std::size_t index) const;
    JsonData& operator[](std::size_t index);
    // Element count of an array or member count of an object.
    std::size_t Count() const;
    bool ContainsKey(std::string_view key) const;
    // Member keys of an object, in insertion order.
    std::vector<std::string> Keys() const;

    // Adds a member; a key already present is an argument error.
    JsonData& Add(std::string key, JsonData value);
    // Adds or replaces a member; a new key goes last.
    JsonData& Set(std::string key, JsonData value);
    // Appends an element to an array.
    JsonData& Append(JsonData value);

    friend bool operator==(const JsonData& a, const JsonData& b);

    const Members& ObjectMembers() const;
    const Elements& ArrayElements() const;

private:
    using Value = std::variant<std::monostate, Members, Elements, std::string, std::int32_t, std::int64_t, double, bool>;
    explicit JsonData(Value value);
    Members& MembersOrThrow();
    const Members& MembersOrThrow() const;
    Elements& ElementsOrThrow();
    const Elements& ElementsOrThrow() const;
    const JsonData* Find(std::string_view key) const;

    Value value_;
};

struct JsonData::Member {
    std::string key;
    JsonData value;
    friend bool operator==(const Member&, const Member&) = default;
};

// Defined only here: building the variant needs Member complete.
inline JsonData::JsonData(std::nullptr_t) {}
inline JsonData::JsonData(bool value) : value_(value) {}
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
JsonData::JsonData(T value) {
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
        value_ = static_cast<std::int32_t>(value);
    } else if constexpr (std::is_signed_v<T> || sizeof(T) < 8) {
        value_ = static_cast<std::int64_t>(value);
    } else if (value <= static_cast<T>(INT64_MAX)) {
        value_ = static_cast<std::int64_t>(value);
    } else {
        value_ = static_cast<double>(value);
    }
}
inline JsonData::JsonData(double value) : value_(value) {}
inline JsonData::JsonData(std::string value) : value_(std::move(value)) {}
inline JsonData::JsonData(std::string_view value) : value_(std::string(value)) {}
inline JsonData::JsonData(const char* value) : value_(std::string(value)) {}
inline JsonData::JsonData(Value value) : value_(std::move(value)) {}

}  // namespace components
