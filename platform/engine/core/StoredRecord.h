#pragma once
// Plain record types stored inside fields (a record field, or a list of them), written in scenes
// as JSON objects of the record's own fields by name. A record type opts in where it is declared,
// and its fields are registered at start-up like a component's:
//
//   struct Sign { std::string name; Vector3 offset; };
//   template <> inline constexpr bool engine::kStoredRecord<Sign> = true;
//   ...
//   engine::StoredRecord<Sign>::Register("Sign").Field("name", &Sign::name).Field("offset", &Sign::offset);
//
// Keys the JSON leaves out keep the record's default values; an unknown key is an error.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/StoredField.h"

namespace engine {

template <class R>
inline constexpr bool kStoredRecord = false;

// One stored field as the scene format reference lists it.
struct StoredFieldRow {
    std::string name;
    std::string type;
    std::string expected;
};

// Every record type registered so far by name, with a reader of its fields (for the reference).
inline std::map<std::string, std::function<std::vector<StoredFieldRow>()>>& RegisteredRecords() {
    static std::map<std::string, std::function<std::vector<StoredFieldRow>()>> records;
    return records;
}

template <class R>
class StoredRecord {
public:
    static_assert(std::is_default_constructible_v<R> && std::is_copy_constructible_v<R>,
                  "a stored record is default-constructible and copyable");

    // Registering again replaces the name and drops the fields.
    static StoredRecord Register(std::string typeName) {
        State& state = Get();
        if (!state.typeName.empty()) RegisteredRecords().erase(state.typeName);
        state.typeName = std::move(typeName);
        state.fields.clear();
        RegisteredRecords()[state.typeName] = [] {
            std::vector<StoredFieldRow> rows;
            for (const StoredField<R>& field : Fields()) rows.push_back({field.name(), field.type(), field.expected()});
            return rows;
        };
        return StoredRecord();
    }

    template <class V, class M>
    StoredRecord& Field(std::string name, V M::*member) {
        return Add(MemberField<R, R>(std::move(name), member));
    }
    template <class G, class S>
    StoredRecord& Property(std::string name, G get, S set) {
        return Add(PropertyField<R, R>(std::move(name), std::move(get), std::move(set)));
    }

    static const std::string& TypeName() { return Get().typeName; }
    static const std::vector<StoredField<R>>& Fields() { return Get().fields; }
    static bool IsRegistered() { return !Get().typeName.empty(); }

private:
    struct State {
        std::string typeName;
        std::vector<StoredField<R>> fields;
    };
    static State& Get() {
        static State state;
        return state;
    }
    StoredRecord& Add(StoredField<R> field) {
        AddStoredField(Get().fields, std::move(field), TypeName());
        return *this;
    }
};

template <class R>
struct FieldCodec<R, std::enable_if_t<kStoredRecord<R>>> {
    using Record = StoredRecord<R>;
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return Name(); }
    static std::string Expected() { return "an object with fields of " + Name(); }
    static R Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (!value.is_object()) detail::ThrowFieldMismatch(Expected(), value);
        R record{};
        for (const auto& item : value.items()) {
            const StoredField<R>* field = Find(item.key());
            if (!field) throw std::invalid_argument("record " + Name() + " has no field '" + item.key() + "'");
            field->Set(record, item.value(), resolver);
        }
        return record;
    }
    static detail::Json Write(const R& record) {
        auto out = detail::Json::object();
        for (const StoredField<R>& field : Record::Fields()) out[field.name()] = field.Get(record);
        return out;
    }
    static R Remap(const R& record, const ObjectRemap& remap) {
        R copy = record;
        for (const StoredField<R>& field : Record::Fields()) field.Copy(record, copy, remap);
        return copy;
    }

private:
    static std::string Name() {
        return "'" + (Record::IsRegistered() ? Record::TypeName() : ShortTypeName(typeid(R))) + "'";
    }
    static const StoredField<R>* Find(const std::string& name) {
        for (const StoredField<R>& field : Record::Fields()) {
            if (field.name() == name) return &field;
        }
        return nullptr;
    }
};

}  // namespace engine
