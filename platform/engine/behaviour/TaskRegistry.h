#pragma once
// Task and shared-variable kinds by name, so scenes can build trees and variables they only know
// by name, and clones can copy them. Registration is explicit, like the component registry's:
//
//   TaskRegistry::Register<Walk>("Walk").Field("speed", &Walk::speed);
//   SharedVariableRegistry::Register<SharedFloat>("SharedFloat");
//
// Scene forms (docs/scene-format.md): a task is
//   {"type": "Sequence", "children": [{"type": "Walk", "fields": {"speed": 2}}]}
// ("children" only for composites, "fields" by the names registered), a variable is
//   {"name": "target", "type": "SharedFloat", "value": 2.5}.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/behaviour/SharedVariable.h"
#include "platform/engine/behaviour/Task.h"
#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/StoredField.h"

namespace engine {

class TaskRegistry {
public:
    struct Entry {
        std::string typeName;
        std::function<std::shared_ptr<Task>()> factory;
        std::vector<StoredField<Task>> fields;
        bool composite = false;
    };

    template <class T>
    class Registration {
    public:
        explicit Registration(Entry& entry) : entry_(&entry) {}
        template <class V, class M>
        Registration& Field(std::string name, V M::*member) {
            AddStoredField(entry_->fields, MemberField<Task, T>(std::move(name), member), entry_->typeName);
            return *this;
        }
        template <class G, class S>
        Registration& Property(std::string name, G get, S set) {
            AddStoredField(entry_->fields, PropertyField<Task, T>(std::move(name), std::move(get), std::move(set)),
                           entry_->typeName);
            return *this;
        }

    private:
        Entry* entry_;
    };

    // Registering a name again replaces its entry.
    template <class T>
    static Registration<T> Register(std::string typeName) {
        static_assert(std::is_base_of_v<Task, T>, "only tasks can be registered");
        Entry& entry = Add(std::move(typeName), typeid(T), [] { return std::make_shared<T>(); },
                           std::is_base_of_v<CompositeTask, T>);
        return Registration<T>(entry);
    }

    static const Entry* Find(std::string_view typeName);
    static const Entry* FindFor(const Task& task);
    static std::vector<std::string> RegisteredNames();
    // The registered name of the task's type, else its C++ name.
    static std::string NameOf(const Task& task);

    // A task from its scene form; std::invalid_argument naming what is wrong.
    static std::shared_ptr<Task> Read(const nlohmann::ordered_json& node, const ReferenceResolver& resolver);
    static nlohmann::ordered_json Write(const Task& task);
    // A copy of the task and its children, references moved to the copies; the type must be registered.
    static std::shared_ptr<Task> Copy(const Task& task, const ObjectRemap& remap);

private:
    static Entry& Add(std::string typeName, std::type_index type, std::function<std::shared_ptr<Task>()> factory,
                      bool composite);
};

class SharedVariableRegistry {
public:
    struct Entry {
        std::string typeName;
        std::function<std::shared_ptr<SharedVariable>()> factory;
    };

    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<SharedVariable, T>, "only shared variables can be registered");
        Add(std::move(typeName), typeid(T), [] { return std::make_shared<T>(); });
    }

    static const Entry* Find(std::string_view typeName);
    static std::vector<std::string> RegisteredNames();
    static std::string NameOf(const SharedVariable& variable);

    static std::shared_ptr<SharedVariable> Read(const nlohmann::ordered_json& node);
    static nlohmann::ordered_json Write(const SharedVariable& variable);
    // Same kind, name and value.
    static std::shared_ptr<SharedVariable> Copy(const SharedVariable& variable);

private:
    static void Add(std::string typeName, std::type_index type, std::function<std::shared_ptr<SharedVariable>()> factory);
};

// Stored fields holding a task (a tree's root) or a shared variable; null reads as unset.
template <>
struct FieldCodec<std::shared_ptr<Task>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return "std::shared_ptr<Task>"; }
    static std::string Expected() { return "a task {\"type\": ..., \"fields\": {...}, \"children\": [...]} or null"; }
    static std::shared_ptr<Task> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return nullptr;
        return TaskRegistry::Read(value, resolver);
    }
    static detail::Json Write(const std::shared_ptr<Task>& task) {
        return task ? TaskRegistry::Write(*task) : detail::Json(nullptr);
    }
    static std::shared_ptr<Task> Remap(const std::shared_ptr<Task>& task, const ObjectRemap& remap) {
        return task ? TaskRegistry::Copy(*task, remap) : nullptr;
    }
};

template <>
struct FieldCodec<std::shared_ptr<SharedVariable>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string TypeName() { return "std::shared_ptr<SharedVariable>"; }
    static std::string Expected() { return "a variable {\"name\": ..., \"type\": ..., \"value\": ...} or null"; }
    static std::shared_ptr<SharedVariable> Read(const detail::Json& value, const ReferenceResolver&) {
        if (value.is_null()) return nullptr;
        return SharedVariableRegistry::Read(value);
    }
    static detail::Json Write(const std::shared_ptr<SharedVariable>& variable) {
        return variable ? SharedVariableRegistry::Write(*variable) : detail::Json(nullptr);
    }
    static std::shared_ptr<SharedVariable> Remap(const std::shared_ptr<SharedVariable>& variable, const ObjectRemap&) {
        return variable ? SharedVariableRegistry::Copy(*variable) : nullptr;
    }
};

}  // namespace engine
