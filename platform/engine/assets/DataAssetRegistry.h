#pragma once
// Data asset types by name, with their stored fields, so asset files can name their type and
// set fields by name. Registration is explicit, at start-up:
//
//   DataAssetRegistry::Register<Palette>("Palette").Field("colors", &Palette::colors);
//
// The JSON form of a data asset: {"type": "Palette", "fields": {"colors": [...]}}.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/core/StoredField.h"

namespace engine {

template <class T>
class DataAssetRegistration;

class DataAssetRegistry {
public:
    using Factory = std::function<std::shared_ptr<DataAsset>()>;
    using Field = StoredField<DataAsset>;

    struct Entry {
        std::string typeName;
        Factory factory;
        std::vector<Field> fields;  // in registration order
    };

    // Registering a name again replaces its factory and drops its fields.
    static Entry& Register(std::string typeName, Factory factory);
    template <class T>
    static DataAssetRegistration<T> Register(std::string typeName);

    static const Entry* Find(std::string_view typeName);
    // Sorted.
    static std::vector<std::string> RegisteredNames();
    static const Entry* FindFor(const DataAsset& asset);

    // Whether the JSON has the shape of a data asset of a registered type.
    static bool Describes(const nlohmann::ordered_json& document);
    // A new data asset from its JSON, named `name`; std::invalid_argument naming what is wrong.
    static std::shared_ptr<DataAsset> Load(const nlohmann::ordered_json& document, std::string name,
                                           const ReferenceResolver& resolver = ReferenceResolver::None());

private:
    DataAssetRegistry() = delete;
    static void BindType(std::type_index type, std::string_view typeName);
};

template <class T>
class DataAssetRegistration {
public:
    explicit DataAssetRegistration(DataAssetRegistry::Entry& entry) : entry_(&entry) {}

    template <class V, class M>
    DataAssetRegistration& Field(std::string name, V M::*member) {
        return Add(MemberField<DataAsset, T>(std::move(name), member));
    }
    template <class G, class S>
    DataAssetRegistration& Property(std::string name, G get, S set) {
        return Add(PropertyField<DataAsset, T>(std::move(name), std::move(get), std::move(set)));
    }

private:
    DataAssetRegistration& Add(DataAssetRegistry::Field field) {
        AddStoredField(entry_->fields, std::move(field), entry_->typeName);
        return *this;
    }

    DataAssetRegistry::Entry* entry_;
};

template <class T>
DataAssetRegistration<T> DataAssetRegistry::Register(std::string typeName) {
    static_assert(std::is_base_of_v<DataAsset, T>, "only data assets can be registered");
    Entry& entry = Register(std::move(typeName), [] { return std::make_shared<T>(); });
    BindType(typeid(T), entry.typeName);
    return DataAssetRegistration<T>(entry);
}

}  // namespace engine
