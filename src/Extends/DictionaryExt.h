#pragma once
// The three string-keyed dictionaries scripts fill and hand to native members, and the add and
// remove members scripts call on them with method syntax. Keeps no state.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Object.h"
#include "platform/lua/Collections.h"
#include "platform/lua/ObjectValue.h"

namespace Extends {

class DictionaryExt {
public:
    using StringDictionary = std::unordered_map<std::string, std::string>;
    using ObjectDictionary = lua::ObjectDictionary;
    using EngineObjectDictionary = std::unordered_map<std::string, engine::Ref<engine::Object>>;

    // A new, empty dictionary on every call.
    static std::shared_ptr<StringDictionary> CreateStringDictonary();
    static std::shared_ptr<ObjectDictionary> CreateObjectDictonary();
    static std::shared_ptr<EngineObjectDictionary> CreateEngineObjectDictonary();

    // The dictionary's own add: a present key is its duplicate-key error and keeps the first
    // value; a nil key is its null-argument error. where: the member as the caller sees it.
    template <class Map>
    static void AddExt(const std::string& where, Map& map, const std::optional<std::string>& key,
                       typename Map::mapped_type value) {
        lua::DictionaryAdd(where, map, key, std::move(value));
    }
    // Whether the key was there is deliberately not told; a nil key still fails.
    template <class Map>
    static void RemoveExt(const std::string& where, Map& map, const std::optional<std::string>& key) {
        lua::DictionaryRemove(where, map, key);
    }

private:
    DictionaryExt() = delete;
};

}  // namespace Extends
