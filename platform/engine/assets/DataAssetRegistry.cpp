#include "platform/engine/assets/DataAssetRegistry.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/core/JsonKinds.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::map<std::string, DataAssetRegistry::Entry, std::less<>>& Entries() {
    static std::map<std::string, DataAssetRegistry::Entry, std::less<>> entries;
    return entries;
}

std::unordered_map<std::type_index, std::string>& TypeNames() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

}  // namespace

std::string_view DataAsset::DataTypeName() const {
    const DataAssetRegistry::Entry* entry = DataAssetRegistry::FindFor(*this);
    return entry ? std::string_view(entry->typeName) : std::string_view("DataAsset");
}

DataAssetRegistry::Entry& DataAssetRegistry::Register(std::string typeName, Factory factory) {
    if (typeName.empty()) throw std::invalid_argument("data asset type name must not be empty");
    if (!factory) throw std::invalid_argument("data asset factory for '" + typeName + "' is empty");
    Entry& entry = Entries()[typeName];
    entry.typeName = std::move(typeName);
    entry.factory = std::move(factory);
    entry.fields.clear();
    return entry;
}

void DataAssetRegistry::BindType(std::type_index type, std::string_view typeName) {
    TypeNames()[type] = std::string(typeName);
}

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view typeName) {
    auto found = Entries().find(typeName);
    return found == Entries().end() ? nullptr : &found->second;
}

const DataAssetRegistry::Entry* DataAssetRegistry::FindFor(const DataAsset& asset) {
    auto named = TypeNames().find(std::type_index(typeid(asset)));
    return named == TypeNames().end() ? nullptr : Find(named->second);
}

bool DataAssetRegistry::Describes(const Json& document) {
    if (!document.is_object()) return false;
    auto type = document.find("type");
    return type != document.end() && type->is_string() && Find(type->get<std::string>()) != nullptr;
}

std::shared_ptr<DataAsset> DataAssetRegistry::Load(const Json& document, std::string name,
                                                   const ReferenceResolver& resolver) {
    if (!document.is_object()) {
        throw std::invalid_argument("a data asset must be a JSON object, not " + std::string(JsonTypeName(document)));
    }
    for (const auto& item : document.items()) {
        if (item.key() != "type" && item.key() != "fields") {
            throw std::invalid_argument("unknown data asset key '" + item.key() + "'");
        }
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) throw std::invalid_argument("a data asset needs a \"type\" text");
    const Entry* entry = Find(type->get<std::string>());
    if (!entry) throw std::invalid_argument("unknown data asset type '" + type->get<std::string>() + "'");
    std::shared_ptr<DataAsset> asset = entry->factory();
    asset->SetName(std::move(name));
    auto fields = document.find("fields");
    if (fields == document.end()) return asset;
    if (!fields->is_object()) {
        throw std::invalid_argument("\"fields\" must be an object, not " + std::string(JsonTypeName(*fields)));
    }
    for (const auto& item : fields->items()) {
        const Field* field = nullptr;
        for (const Field& candidate : entry->fields) {
            if (candidate.name() == item.key()) field = &candidate;
        }
        if (!field) throw std::invalid_argument("'" + entry->typeName + "' has no field '" + item.key() + "'");
        field->Set(*asset, item.value(), resolver);
    }
    return asset;
}

}  // namespace engine
