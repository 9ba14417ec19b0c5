/*
 * Turns JSON text into a JSONObject tree in two passes: JsonMapper parses the text into JsonData,
 * then JsonObjectBuilder copies that tree node by node. The builder is a friend, so it writes the
 * private fields directly, and it relies on each target being freshly constructed. Lookup
 * afterwards reads only the copied tree.
 */
#include "src/components/records/JSONObject.h"

#include "src/components/records/JsonMapper.h"

#include <cmath>
#include <limits>

namespace components {

namespace {
// Casting a double outside the 64-bit range is undefined, so the ends are tested first. The upper
// test is >= because 2^63 itself does not fit, while -2^63 does and passes through to the cast.
std::int64_t Truncate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double top = 9223372036854775808.0;  // 2^63
    if (value >= top) return std::numeric_limits<std::int64_t>::max();
    if (value < -top) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}
}  // namespace

struct JsonObjectBuilder {
    int maxDepth;
    bool storeExcessLevels;

    void Build(JSONObject& out, const JsonData& data, int depth) const {
        switch (data.GetJsonType()) {
            case JsonData::Type::Null: out.type_ = JSONObject::Type::Null; return;
            case JsonData::Type::Boolean:
                out.type_ = JSONObject::Type::Bool;
                out.boolean_ = data.GetBoolean();
                return;
            case JsonData::Type::String:
                out.type_ = JSONObject::Type::String;
                out.text_ = data.GetString();
                return;
            case JsonData::Type::Int:
            case JsonData::Type::Long:
                out.type_ = JSONObject::Type::Number;
                out.isInteger_ = true;
                // GetLong accepts both integer kinds; the double beside it can round beyond 2^53,
                // the integer stays exact.
                out.integer_ = data.GetLong();
                out.number_ = static_cast<double>(out.integer_);
                return;
            case JsonData::Type::Double:
                out.type_ = JSONObject::Type::Number;
                out.number_ = data.GetDouble();
                out.integer_ = Truncate(out.number_);
                return;
            case JsonData::Type::Object:
            case JsonData::Type::Array: break;
        }
        // Only containers get this far, so scalars are kept at any depth. With maxDepth 1, the
        // root and the containers directly in it are expanded and a container at depth 2 is cut; a
        // negative maximum never cuts.
        if (maxDepth >= 0 && depth > maxDepth) {
            if (storeExcessLevels) {
                out.type_ = JSONObject::Type::Baked;
                out.text_ = JsonMapper::ToJson(data);
            } else {
                out.type_ = JSONObject::Type::Null;
            }
            return;
        }
        if (data.IsObject()) {
            out.type_ = JSONObject::Type::Object;
            const auto& members = data.ObjectMembers();
            // keys_[i] names list_[i], so both must grow together; GetField depends on it.
            out.keys_.reserve(members.size());
            out.list_.reserve(members.size());
            for (const auto& member : members) {
                out.keys_.push_back(member.key);
                Build(out.list_.emplace_back(), member.value, depth + 1);
            }
        } else {
            out.type_ = JSONObject::Type::Array;
            const auto& elements = data.ArrayElements();
            out.list_.reserve(elements.size());
            for (const auto& element : elements) Build(out.list_.emplace_back(), element, depth + 1);
        }
    }
};

JSONObject::JSONObject(std::string_view text, int maxDepth, bool storeExcessLevels, bool strict) {
    JsonObjectBuilder{maxDepth, storeExcessLevels}.Build(*this, JsonMapper::ToObject(text, !strict), 0);
}

// Linear search; the pointer refers into list_ and lasts only as long as this object is neither
// destroyed nor reassigned.
const JSONObject* JSONObject::GetField(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &list_[i];
    }
    return nullptr;
}

}  // namespace components
