#pragma once
// What a timeline clip plays (a clip asset) and the clip types by name, with the stored fields a
// timeline asset file sets under a clip's "fields". Registration is explicit, at start-up:
//
//   ClipTypes::Register<Flash>("Flash").Field("template", &Flash::template_);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/core/StoredField.h"
#include "platform/engine/timeline/ClipGraph.h"

namespace engine {

class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    // The clip's playable in a graph being built.
    virtual ClipPlayable& CreatePlayable(ClipGraph& graph) = 0;
    // The name its type was registered under, or empty.
    std::string_view TypeName() const;
};

template <class T>
class ClipTypeRegistration;

class ClipTypes {
public:
    using Factory = std::function<std::shared_ptr<ClipAsset>()>;
    using Field = StoredField<ClipAsset>;
    struct Entry {
        std::string typeName;
        Factory factory;
        std::vector<Field> fields;
    };

    // Registering a name again replaces its factory and drops its fields.
    template <class T>
    static ClipTypeRegistration<T> Register(std::string typeName);
    static const Entry* Find(std::string_view typeName);
    static const Entry* FindFor(const ClipAsset& clip);

private:
    ClipTypes() = delete;
    static Entry& Put(std::string typeName, Factory factory, std::type_index type);
};

template <class T>
class ClipTypeRegistration {
public:
    explicit ClipTypeRegistration(ClipTypes::Entry& entry) : entry_(&entry) {}
    template <class V, class M>
    ClipTypeRegistration& Field(std::string name, V M::*member) {
        AddStoredField(entry_->fields, MemberField<ClipAsset, T>(std::move(name), member), entry_->typeName);
        return *this;
    }

private:
    ClipTypes::Entry* entry_;
};

template <class T>
ClipTypeRegistration<T> ClipTypes::Register(std::string typeName) {
    static_assert(std::is_base_of_v<ClipAsset, T>, "only clip assets can be registered");
    return ClipTypeRegistration<T>(Put(std::move(typeName), [] { return std::make_shared<T>(); }, typeid(T)));
}

}  // namespace engine
