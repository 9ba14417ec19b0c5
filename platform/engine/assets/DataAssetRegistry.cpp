/*
 * Keeps one table of data asset types and builds assets from JSON with it. Registration stores a
 * factory under a name and binds the C++ type to that name, so the table answers both by name, for
 * loading, and by an object's type, for DataTypeName. Types must be registered before documents
 * naming them are read.
 */
#include "platform/engine/assets/DataAssetRegistry.h"

#include <stdexcept>

#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/TypeTable.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

TypeTable<DataAssetRegistry::Entry>& Types() {
    // Created on first use, so registration does not depend on the order in which static objects
    // are initialised.
    static TypeTable<DataAssetRegistry::Entry> types;
    return types;
}

}  // namespace

std::string_view DataAsset::DataTypeName() const {
    const DataAssetRegistry::Entry* entry = DataAssetRegistry::FindFor(*this);
    return entry ? std::string_view(entry->typeName) : std::string_view("DataAsset");
}

DataAssetRegistry::Entry& DataAssetRegistry::Register(std::string typeName, Factory factory) {
    return Types().Put(std::move(typeName), std::move(factory), "data asset");
}

void DataAssetRegistry::BindType(std::type_index type, std::string_view typeName) { Types().Bind(type, typeName); }

const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view typeName) { return Types().Find(typeName); }

std::vector<std::string> DataAssetRegistry::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Types().Entries()) names.push_back(name);
    return names;
}

const DataAssetRegistry::Entry* DataAssetRegistry::FindFor(const DataAsset& asset) {
    // Through a reference to a polymorphic class, typeid gives the object's actual class, not
    // DataAsset.
    return Types().FindByType(std::type_index(typeid(asset)));
}

// Looks at the type alone. A document with stray keys or wrong fields still counts as a data
// asset, so Load reports its mistakes instead of it passing as plain text.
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
    // Without "fields" the asset stays as its factory made it, as does any field the document
    // leaves out.
    if (fields == document.end()) return asset;
    if (!fields->is_object()) {
        throw std::invalid_argument("\"fields\" must be an object, not " + std::string(JsonTypeName(*fields)));
    }
    // Fields are set in document order, not registration order. An exception part way through
    // discards the new asset, so no half-filled one is returned.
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
