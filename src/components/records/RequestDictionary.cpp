#include "src/components/records/RequestDictionary.h"

#include <stdexcept>

#include "platform/engine/core/TypeName.h"

namespace components {

namespace {

JsonData ToJson(const lua::ObjectValue& value, const std::string& key);

template <class T>
JsonData ArrayOf(const std::vector<T>& items) {
    JsonData array = JsonData::Array();
    for (const T& item : items) array.Append(JsonData(item));
    return array;
}

JsonData SharedToJson(const lua::ObjectValue& value, const std::string& key) {
    if (auto nested = value.As<lua::ObjectDictionary>()) return ToJsonData(*nested);
    if (auto ints = value.As<std::vector<std::int32_t>>()) return ArrayOf(*ints);
    if (auto texts = value.As<std::vector<std::string>>()) return ArrayOf(*texts);
    if (auto tree = value.As<JsonData>()) return *tree;
    const auto& shared = std::get<lua::ObjectValue::Shared>(value.variant());
    throw std::invalid_argument("request dictionary: the value of '" + key + "' is a " +
                                engine::ShortTypeName(*shared.type) + ", which has no JSON form");
}

JsonData ToJson(const lua::ObjectValue& value, const std::string& key) {
    return std::visit(
        [&](const auto& v) -> JsonData {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return JsonData();
            else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> ||
                               std::is_same_v<V, std::int64_t> || std::is_same_v<V, double> ||
                               std::is_same_v<V, std::string>)
                return JsonData(v);
            else if constexpr (std::is_same_v<V, lua::ObjectValue::Shared>) return SharedToJson(value, key);
            else if constexpr (std::is_same_v<V, engine::Ref<engine::Object>>)
                throw std::invalid_argument("request dictionary: the value of '" + key + "' is an engine object, which has no JSON form");
            else throw std::invalid_argument("request dictionary: the value of '" + key + "' is a Lua value, which has no JSON form");
        },
        value.variant());
}

}  // namespace

JsonData ToJsonData(const lua::ObjectDictionary& dictionary) {
    JsonData object = JsonData::Object();
    for (const auto& [key, value] : dictionary) object.Add(key, ToJson(value, key));
    return object;
}

}  // namespace components
