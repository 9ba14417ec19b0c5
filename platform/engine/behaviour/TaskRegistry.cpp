/*
 * Keeps one table of task types and one of shared variable types, and uses them to turn trees and
 * variables into JSON and back and to copy them. Reading finds an entry by its stored name and
 * builds through its factory; writing and copying start from an object and find the entry by its
 * C++ type. A type has to be registered before it can be read or copied, while writing falls back
 * to a short type name. Tasks are handled recursively, children through their parents.
 */
#include "platform/engine/behaviour/TaskRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/core/TypeName.h"

namespace engine {

namespace {

// Entries live for the program, like the component registry's; a name registered again is
// replaced in place, so an entry pointer handed out stays valid.
template <class Entry>
struct Table {
    // Held by pointer so that growth of the vector does not move the entries that byType and
    // callers point to.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<std::type_index, Entry*> byType;

    Entry* Find(std::string_view name) const {
        for (const auto& entry : entries) {
            if (entry->typeName == name) return entry.get();
        }
        return nullptr;
    }
    // A known name keeps its entry's address, but the content is reset first, so nothing of the
    // earlier registration, such as its stored fields, carries over.
    Entry& Add(std::string name, std::type_index type) {
        Entry* entry = Find(name);
        if (!entry) entry = entries.emplace_back(std::make_unique<Entry>()).get();
        *entry = Entry{};
        entry->typeName = std::move(name);
        byType[type] = entry;
        return *entry;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : entries) names.push_back(entry->typeName);
        // Sorted, so the list does not depend on the order of registration.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Built on first use, so types can be registered during static initialisation whatever order the
// source files run in.
Table<TaskRegistry::Entry>& Tasks() {
    static Table<TaskRegistry::Entry> table;
    return table;
}
Table<SharedVariableRegistry::Entry>& Variables() {
    static Table<SharedVariableRegistry::Entry> table;
    return table;
}

// The result refers into node and lives only as long as it does. A node such as {"type": 3} is
// refused, as is one without the key.
const std::string& TypeOf(const nlohmann::ordered_json& node, const char* what) {
    if (!node.is_object()) detail::ThrowFieldMismatch(std::string("a ") + what + " object with a \"type\"", node);
    auto type = node.find("type");
    if (type == node.end() || !type->is_string()) {
        throw std::invalid_argument(std::string("a ") + what + " needs a \"type\" text");
    }
    return type->get_ref<const std::string&>();
}

}  // namespace

// The caller can add stored fields through the returned entry. Pass composite as true only for
// types derived from CompositeTask, because Read and Copy cast on the strength of that flag alone.
TaskRegistry::Entry& TaskRegistry::Add(std::string typeName, std::type_index type,
                                       std::function<std::shared_ptr<Task>()> factory, bool composite) {
    Entry& entry = Tasks().Add(std::move(typeName), type);
    entry.factory = std::move(factory);
    entry.composite = composite;
    return entry;
}

const TaskRegistry::Entry* TaskRegistry::Find(std::string_view typeName) { return Tasks().Find(typeName); }

const TaskRegistry::Entry* TaskRegistry::FindFor(const Task& task) {
    // Looks up the exact dynamic type, so a class derived from a registered one is not found under
    // its base.
    auto found = Tasks().byType.find(typeid(task));
    return found == Tasks().byType.end() ? nullptr : found->second;
}

std::vector<std::string> TaskRegistry::RegisteredNames() { return Tasks().Names(); }

std::string TaskRegistry::NameOf(const Task& task) {
    if (const Entry* entry = FindFor(task)) return entry->typeName;
    return ShortTypeName(typeid(task));
}

// Starts from what the factory builds and applies the keys in the order they stand; a field the
// node leaves out keeps the factory's value.
std::shared_ptr<Task> TaskRegistry::Read(const nlohmann::ordered_json& node, const ReferenceResolver& resolver) {
    const std::string& typeName = TypeOf(node, "task");
    const Entry* entry = Find(typeName);
    if (!entry) throw std::invalid_argument("no task type is registered as '" + typeName + "'");
    std::shared_ptr<Task> task = entry->factory();
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        if (key == "type") continue;
        if (key == "fields") {
            if (!item.value().is_object()) detail::ThrowFieldMismatch("the fields of " + typeName + " as an object", item.value());
            for (const auto& field : item.value().items()) {
                // A field name with no match is refused rather than skipped, so a misspelt one
                // does not pass unnoticed.
                auto known = std::find_if(entry->fields.begin(), entry->fields.end(),
                                          [&](const StoredField<Task>& f) { return f.name() == field.key(); });
                if (known == entry->fields.end()) {
                    throw std::invalid_argument("task " + typeName + " has no field '" + field.key() + "'");
                }
                known->Set(*task, field.value(), resolver);
            }
        } else if (key == "children" && entry->composite) {
            if (!item.value().is_array()) detail::ThrowFieldMismatch("a list of tasks", item.value());
            auto& composite = static_cast<CompositeTask&>(*task);
            for (std::size_t i = 0; i < item.value().size(); ++i) {
                try {
                    composite.AddChild(Read(item.value()[i], resolver));
                } catch (const std::invalid_argument& error) {
                    // Each level puts its own position in front, so a fault deep in a tree gives
                    // its path, e.g. "Sequence child 1: Inverter child 0: ...". Errors from
                    // AddChild get the same prefix.
                    throw std::invalid_argument(typeName + " child " + std::to_string(i) + ": " + error.what());
                }
            }
        } else {
            // Also reached by "children" on a type not registered as composite.
            throw std::invalid_argument("task " + typeName + " takes no key '" + key + "'");
        }
    }
    return task;
}

// Leaves out "fields" and "children" when there are none. An unregistered type is written with its
// short type name and no fields.
nlohmann::ordered_json TaskRegistry::Write(const Task& task) {
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    node["type"] = NameOf(task);
    const Entry* entry = FindFor(task);
    if (entry && !entry->fields.empty()) {
        // ordered_json keeps its members in a vector, so this reference holds only until another
        // key is added to node; "children" is added after its last use.
        auto& fields = node["fields"] = nlohmann::ordered_json::object();
        for (const StoredField<Task>& field : entry->fields) fields[field.name()] = field.Get(task);
    }
    if (!task.Children().empty()) {
        auto& children = node["children"] = nlohmann::ordered_json::array();
        for (const auto& child : task.Children()) children.push_back(child ? Write(*child) : nullptr);
    }
    return node;
}

// Makes a deep copy: the children are copied too, not shared. Running state, the owner and the
// awake flag are not carried over, so the copy stands as the factory left it in those respects.
std::shared_ptr<Task> TaskRegistry::Copy(const Task& task, const ObjectRemap& remap) {
    const Entry* entry = FindFor(task);
    if (!entry) throw std::invalid_argument("the task type " + NameOf(task) + " is not registered, so it cannot be copied");
    std::shared_ptr<Task> copy = entry->factory();
    for (const StoredField<Task>& field : entry->fields) field.Copy(task, *copy, remap);
    // These two are plain members rather than stored fields, so the loop above does not cover
    // them.
    copy->sceneObject = detail::RemapRef(task.sceneObject, remap);
    copy->transform = detail::RemapRef(task.transform, remap);
    if (entry->composite) {
        for (const auto& child : task.Children()) {
            // Goes through AddChild, so the copy meets the same checks as a tree built by hand.
            // The child is not null because AddChild refuses null.
            static_cast<CompositeTask&>(*copy).AddChild(Copy(*child, remap));
        }
    }
    return copy;
}

void SharedVariableRegistry::Add(std::string typeName, std::type_index type,
                                 std::function<std::shared_ptr<SharedVariable>()> factory) {
    Variables().Add(std::move(typeName), type).factory = std::move(factory);
}

const SharedVariableRegistry::Entry* SharedVariableRegistry::Find(std::string_view typeName) {
    return Variables().Find(typeName);
}

std::vector<std::string> SharedVariableRegistry::RegisteredNames() { return Variables().Names(); }

// Does not fail for an unregistered kind, which lets error messages use it freely.
std::string SharedVariableRegistry::NameOf(const SharedVariable& variable) {
    auto found = Variables().byType.find(typeid(variable));
    if (found != Variables().byType.end()) return found->second->typeName;
    return ShortTypeName(typeid(variable));
}

// Both "name" and "value" may be missing; the variable then keeps what its factory gave it.
std::shared_ptr<SharedVariable> SharedVariableRegistry::Read(const nlohmann::ordered_json& node) {
    const std::string& typeName = TypeOf(node, "variable");
    const Entry* entry = Find(typeName);
    if (!entry) throw std::invalid_argument("no shared variable type is registered as '" + typeName + "'");
    std::shared_ptr<SharedVariable> variable = entry->factory();
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        if (key == "type") continue;
        if (key == "name") {
            if (!item.value().is_string()) detail::ThrowFieldMismatch("a variable name as a text", item.value());
            variable->name = item.value().get<std::string>();
        } else if (key == "value") {
            try {
                variable->ReadValue(item.value());
            } catch (const std::invalid_argument& error) {
                // The name appears in the message when it stands before "value" in the record,
                // which is the order Write uses.
                throw std::invalid_argument("variable '" + variable->name + "': " + error.what());
            }
        } else {
            throw std::invalid_argument("a variable takes no key '" + key + "'");
        }
    }
    return variable;
}

nlohmann::ordered_json SharedVariableRegistry::Write(const SharedVariable& variable) {
    // nlohmann reads a list made up of pairs that each begin with a text as an object, so this
    // gives one record with three keys.
    return {{"name", variable.name}, {"type", NameOf(variable)}, {"value", variable.WriteValue()}};
}

std::shared_ptr<SharedVariable> SharedVariableRegistry::Copy(const SharedVariable& variable) {
    auto found = Variables().byType.find(typeid(variable));
    if (found == Variables().byType.end()) {
        throw std::invalid_argument("the shared variable type " + NameOf(variable) + " is not registered, so it cannot be copied");
    }
    std::shared_ptr<SharedVariable> copy = found->second->factory();
    copy->name = variable.name;
    // The value crosses as std::any, not as JSON, so kinds that cannot be stored in a scene can
    // still be copied. An unset value arrives empty and clears the copy's.
    copy->SetValue(variable.GetValue());
    return copy;
}

}  // namespace engine
