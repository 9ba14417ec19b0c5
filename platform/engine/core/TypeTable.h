#pragma once
// The table behind a registry of types by name (components, data assets): entries by registered
// name, and the name each C++ type was registered under. An entry has a `typeName` and a
// `factory`; entries stay where they are, so references handed out stay valid.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

template <class Entry>
class TypeTable {
public:
    // A fresh entry with the factory under the name, replacing what was registered under it.
    // `what` names the kind of type in the errors for an empty name or factory ("component").
    template <class Factory>
    Entry& Put(std::string typeName, Factory factory, const char* what) {
        if (typeName.empty()) throw std::invalid_argument(std::string(what) + " type name must not be empty");
        if (!factory) throw std::invalid_argument(std::string(what) + " factory for '" + typeName + "' is empty");
        Entry& entry = entries_[typeName];
        entry = Entry{};
        entry.typeName = std::move(typeName);
        entry.factory = std::move(factory);
        return entry;
    }
    void Bind(std::type_index type, std::string_view typeName) { typeNames_[type] = std::string(typeName); }

    const Entry* Find(std::string_view typeName) const {
        auto found = entries_.find(typeName);
        return found == entries_.end() ? nullptr : &found->second;
    }
    // The entry the C++ type was registered as, or null.
    const Entry* FindByType(std::type_index type) const {
        auto named = typeNames_.find(type);
        return named == typeNames_.end() ? nullptr : Find(named->second);
    }
    const std::map<std::string, Entry, std::less<>>& Entries() const { return entries_; }

private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::unordered_map<std::type_index, std::string> typeNames_;
};

}  // namespace engine
