#pragma once
// Native lists and dictionaries that scripts hold by reference: a script and native code that
// share one see each other's changes. Each is a class of its own in Lua, named after its element
// types (List_int, List_string, List_Object, Dictionary_string_object, ...); native code holds it
// as std::shared_ptr to the container.
//
//   lua::RegisterList<std::int32_t>(state, "List_int");             // std::vector<std::int32_t>
//   lua::RegisterDictionary<lua::ObjectDictionary>(state, "Dictionary_string_object");
//
// Lists (0-based, as the engine counts): New(), Count, list[i], list[i] = v, Add(v), Insert(i, v),
// RemoveAt(i), Clear(), and for elements that compare: Contains(v), IndexOf(v) (-1 when absent),
// Remove(v) (the first equal one; whether one was there). #list is Count.
// Dictionaries: New(), Count, d[k] (nil when absent; members and properties come first),
// d[k] = v (nil removes), Add(k, v), Remove(k) (whether it was there), ContainsKey(k),
// TryGetValue(k) (found, value), Keys and Values (Lua arrays), Clear(). #d is Count.
// A dictionary over std::unordered_map gives its keys sorted, an OrderedDictionary in the order
// they were added. Errors use the fixed texts of ErrorKinds.h.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/lua/Class.h"
#include "platform/lua/ErrorKinds.h"
#include "platform/lua/OrderedDictionary.h"

namespace lua {

namespace detail {

// How the entries of a collection class are reached with obj[key]. get and set read self at 1
// and the key at 2 (the value at 3); they may throw. where: the class's Lua name.
struct EntryAccess {
    bool stringKeys;  // dictionaries: string keys that name no member; lists: number keys
    int (*get)(lua_State* L, const std::string& where);
    int (*set)(lua_State* L, const std::string& where);
    int (*count)(lua_State* L, const std::string& where);
};
// Wraps the class's __index and __newindex, and sets __len, for the entries.
void InstallEntryAccess(lua_State* L, const std::type_info& type, const EntryAccess* access);

// The index as a position of a list of count entries; `end` also accepts count itself (Insert).
std::size_t CheckedIndex(const std::string& where, int index, std::size_t count, bool end = false);
// The key, refusing nil with the null-argument text.
const std::string& CheckedKey(const std::string& where, const std::optional<std::string>& key);

template <class Map>
struct DictionaryOps;

template <class V>
struct DictionaryOps<std::unordered_map<std::string, V>> {
    using Map = std::unordered_map<std::string, V>;
    static const V* Find(const Map& map, const std::string& key) {
        auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }
    static bool Add(Map& map, const std::string& key, V value) { return map.emplace(key, std::move(value)).second; }
    static void Set(Map& map, const std::string& key, V value) { map[key] = std::move(value); }
    static bool Remove(Map& map, const std::string& key) { return map.erase(key) > 0; }
    static void Clear(Map& map) { map.clear(); }
    // Hash order would change from run to run; scripts get the keys sorted.
    template <class F>
    static void ForEach(const Map& map, F f) {
        std::vector<const typename Map::value_type*> entries;
        entries.reserve(map.size());
        for (const auto& entry : map) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) f(entry->first, entry->second);
    }
};

template <class V>
struct DictionaryOps<OrderedDictionary<V>> {
    using Map = OrderedDictionary<V>;
    static const V* Find(const Map& map, const std::string& key) { return map.Find(key); }
    static bool Add(Map& map, const std::string& key, V value) { return map.Add(key, std::move(value)); }
    static void Set(Map& map, const std::string& key, V value) { map.Set(key, std::move(value)); }
    static bool Remove(Map& map, const std::string& key) { return map.Remove(key); }
    static void Clear(Map& map) { map.Clear(); }
    template <class F>
    static void ForEach(const Map& map, F f) {
        for (const auto& [key, value] : map) f(key, value);
    }
};

}  // namespace detail

// A dictionary's add and remove as every member that offers them does them: a nil key is the
// null-argument error, adding a present key the duplicate-key error, and either leaves the map
// unchanged. where: the member as scripts see it. Remove tells whether the key was there.
template <class Map>
void DictionaryAdd(const std::string& where, Map& map, const std::optional<std::string>& key,
                   typename Map::mapped_type value) {
    const std::string& name = detail::CheckedKey(where, key);
    if (!detail::DictionaryOps<Map>::Add(map, name, std::move(value))) throw DuplicateKeyError(where, name);
}
template <class Map>
bool DictionaryRemove(const std::string& where, Map& map, const std::optional<std::string>& key) {
    return detail::DictionaryOps<Map>::Remove(map, detail::CheckedKey(where, key));
}

template <class T>
void RegisterList(State& state, const std::string& luaName) {
    using List = std::vector<T>;
    using Ptr = std::shared_ptr<List>;
    static const detail::EntryAccess access{
        false,
        [](lua_State* L, const std::string& where) {
            Ptr list = lua::Get<Ptr>(L, 1);
            lua::Push(L, (*list)[detail::CheckedIndex(where, lua::Get<int>(L, 2), list->size())]);
            return 1;
        },
        [](lua_State* L, const std::string& where) {
            Ptr list = lua::Get<Ptr>(L, 1);
            T value = lua::Get<T>(L, 3);
            (*list)[detail::CheckedIndex(where, lua::Get<int>(L, 2), list->size())] = std::move(value);
            return 0;
        },
        [](lua_State* L, const std::string&) {
            lua_pushnumber(L, static_cast<lua_Number>(lua::Get<Ptr>(L, 1)->size()));
            return 1;
        }};
    lua::Class<List> cls(state, luaName);
    cls.template Constructor<>()
        .Property("Count", [](const Ptr& list) { return static_cast<double>(list->size()); })
        .Method("Add", [](const Ptr& list, T value) { list->push_back(std::move(value)); })
        .Method("Insert",
                [where = luaName + ".Insert"](const Ptr& list, int index, T value) {
                    const std::size_t at = detail::CheckedIndex(where, index, list->size(), true);
                    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
                })
        .Method("RemoveAt",
                [where = luaName + ".RemoveAt"](const Ptr& list, int index) {
                    const std::size_t at = detail::CheckedIndex(where, index, list->size());
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(at));
                })
        .Method("Clear", [](const Ptr& list) { list->clear(); });
    if constexpr (std::equality_comparable<T>) {
        cls.Method("Contains", [](const Ptr& list, const T& value) {
               return std::find(list->begin(), list->end(), value) != list->end();
           })
            .Method("IndexOf",
                    [](const Ptr& list, const T& value) {
                        auto found = std::find(list->begin(), list->end(), value);
                        return found == list->end() ? -1.0 : static_cast<double>(found - list->begin());
                    })
            .Method("Remove", [](const Ptr& list, const T& value) {
                auto found = std::find(list->begin(), list->end(), value);
                if (found == list->end()) return false;
                list->erase(found);
                return true;
            });
    }
    detail::InstallEntryAccess(state.LuaState(), typeid(List), &access);
}

template <class Map>
void RegisterDictionary(State& state, const std::string& luaName) {
    using Ops = detail::DictionaryOps<Map>;
    using V = typename Map::mapped_type;
    using Ptr = std::shared_ptr<Map>;
    using Key = std::optional<std::string>;
    static const detail::EntryAccess access{
        true,
        [](lua_State* L, const std::string&) {
            Ptr map = lua::Get<Ptr>(L, 1);
            const V* value = Ops::Find(*map, lua::Get<std::string>(L, 2));
            if (value) lua::Push(L, *value);
            else lua_pushnil(L);
            return 1;
        },
        [](lua_State* L, const std::string&) {
            Ptr map = lua::Get<Ptr>(L, 1);
            std::string key = lua::Get<std::string>(L, 2);
            if (lua_isnil(L, 3)) Ops::Remove(*map, key);
            else Ops::Set(*map, key, V(lua::Get<V>(L, 3)));
            return 0;
        },
        [](lua_State* L, const std::string&) {
            lua_pushnumber(L, static_cast<lua_Number>(lua::Get<Ptr>(L, 1)->size()));
            return 1;
        }};
    lua::Class<Map>(state, luaName)
        .template Constructor<>()
        .Property("Count", [](const Ptr& map) { return static_cast<double>(map->size()); })
        .Property("Keys",
                  [](const Ptr& map) {
                      std::vector<std::string> keys;
                      Ops::ForEach(*map, [&](const std::string& key, const V&) { keys.push_back(key); });
                      return keys;
                  })
        .Property("Values",
                  [](const Ptr& map) {
                      std::vector<V> values;
                      Ops::ForEach(*map, [&](const std::string&, const V& value) { values.push_back(value); });
                      return values;
                  })
        .Method("ContainsKey",
                [where = luaName + ".ContainsKey"](const Ptr& map, const Key& key) {
                    return Ops::Find(*map, detail::CheckedKey(where, key)) != nullptr;
                })
        .Method("TryGetValue",
                [where = luaName + ".TryGetValue"](const Ptr& map, const Key& key) {
                    const V* value = Ops::Find(*map, detail::CheckedKey(where, key));
                    if (!value) return std::tuple<bool, std::optional<V>>(false, std::nullopt);
                    return std::tuple<bool, std::optional<V>>(true, *value);
                })
        .Method("Add",
                [where = luaName + ".Add"](const Ptr& map, const Key& key, V value) {
                    DictionaryAdd(where, *map, key, std::move(value));
                })
        .Method("Remove",
                [where = luaName + ".Remove"](const Ptr& map, const Key& key) { return DictionaryRemove(where, *map, key); })
        .Method("Clear", [](const Ptr& map) { Ops::Clear(*map); });
    detail::InstallEntryAccess(state.LuaState(), typeid(Map), &access);
}

}  // namespace lua
