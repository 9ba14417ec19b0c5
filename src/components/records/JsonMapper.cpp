#include "src/components/records/JsonMapper.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace components {

namespace {
using Json = nlohmann::json;

// Deeper trees are refused, so hostile text cannot exhaust the stack of the recursive writer
// and destructor.
constexpr std::size_t kMaxDepth = 512;

// Builds the tree bottom-up while the reader walks the text: one frame per open container.
class TreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Place(JsonData()); }
    bool boolean(bool value) { return Place(JsonData(value)); }
    bool number_integer(number_integer_t value) {
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return Place(JsonData(static_cast<std::int32_t>(value)));
        }
        return Place(JsonData(static_cast<std::int64_t>(value)));
    }
    bool number_unsigned(number_unsigned_t value) {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return Place(JsonData(static_cast<std::int32_t>(value)));
        }
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Place(JsonData(static_cast<std::int64_t>(value)));
        }
        return Place(JsonData(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) { return Place(JsonData(value)); }
    bool string(string_t& value) { return Place(JsonData(std::move(value))); }
    bool binary(binary_t&) { return Place(JsonData()); }

    bool start_object(std::size_t) { return Open(true); }
    bool key(string_t& key) {
        frames_.back().key = std::move(key);
        return true;
    }
    bool end_object() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        return Place(JsonData::Object(std::move(frame.members)));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        return Place(JsonData::Array(std::move(frame.elements)));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    JsonData Take() { return std::move(root_); }
    const std::string& Error() const { return error_; }

private:
    struct Frame {
        bool isObject;
        JsonData::Members members;
        JsonData::Elements elements;
        std::unordered_map<std::string, std::size_t> index;  // key -> position, for repeated keys
        std::string key;
    };

    bool Open(bool isObject) {
        if (frames_.size() >= kMaxDepth) {
            error_ = "JSON text nests deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        frames_.push_back(Frame{isObject, {}, {}, {}, {}});
        return true;
    }

    bool Place(JsonData value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& top = frames_.back();
        if (!top.isObject) {
            top.elements.push_back(std::move(value));
            return true;
        }
        auto [it, added] = top.index.try_emplace(top.key, top.members.size());
        if (added) {
            top.members.push_back(JsonData::Member{std::move(top.key), std::move(value)});
        } else {
            top.members[it->second].value = std::move(value);
        }
        return true;
    }

    JsonData root_;
    std::vector<Frame> frames_;
    std::string error_;
};

void WriteString(std::string& out, const std::string& text) {
    out += Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
}

void Write(std::string& out, const JsonData& data, std::size_t depth) {
    if (depth > kMaxDepth) throw std::invalid_argument("JsonMapper: the value nests too deeply to write");
    switch (data.GetJsonType()) {
        case JsonData::Type::Null: out += "null"; return;
        case JsonData::Type::Boolean: out += data.GetBoolean() ? "true" : "false"; return;
        case JsonData::Type::Int:
        case JsonData::Type::Long: out += std::to_string(data.GetLong()); return;
        case JsonData::Type::Double: out += Json(data.GetDouble()).dump(); return;
        case JsonData::Type::String: WriteString(out, data.GetString()); return;
        case JsonData::Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& element : data.ArrayElements()) {
                if (!first) out += ',';
                first = false;
                Write(out, element, depth + 1);
            }
            out += ']';
            return;
        }
        case JsonData::Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& member : data.ObjectMembers()) {
                if (!first) out += ',';
                first = false;
                WriteString(out, member.key);
                out += ':';
                Write(out, member.value, depth + 1);
            }
            out += '}';
            return;
        }
    }
}
}  // namespace

std::string JsonMapper::ToJson(const JsonData& value) {
    std::string out;
    Write(out, value, 0);
    return out;
}

JsonData JsonMapper::ToObject(std::string_view text, bool allowComments) {
    TreeBuilder builder;
    bool ok = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, allowComments);
    if (!ok) throw std::runtime_error("malformed JSON text: " + builder.Error());
    return builder.Take();
}

}  // namespace components
