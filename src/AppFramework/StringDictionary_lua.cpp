#include "src/AppFramework/StringDictionary_lua.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace AppFramework {

namespace {

using Map = AppConst::PathMap;
using MapPtr = std::shared_ptr<Map>;

constexpr const char* kLuaName = "Dictionary_string_string";

// Hash order would change from run to run; scripts get the keys sorted.
std::vector<const Map::value_type*> Sorted(const Map& map) {
    std::vector<const Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    return entries;
}

// The dictionary at idx; pushes an error message and returns null when it is none.
Map* MapAt(lua_State* L, int idx) {
    try {
        MapPtr map = lua::Get<MapPtr>(L, idx);
        if (map) return map.get();  // Lua's own reference keeps it alive during the call
        lua_pushfstring(L, "%s expected, got %s", kLuaName, luaL_typename(L, idx));
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return nullptr;
}

// __index: members and properties first (the class's own lookup), then the entry for the key.
int Index(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1) || lua_type(L, 2) != LUA_TSTRING) return 1;
    lua_pop(L, 1);
    Map* map = MapAt(L, 1);
    if (!map) return lua_error(L);
    std::size_t n = 0;
    const char* key = lua_tolstring(L, 2, &n);
    auto it = map->find(std::string(key, n));
    if (it == map->end()) lua_pushnil(L);
    else lua_pushlstring(L, it->second.data(), it->second.size());
    return 1;
}

// __newindex: a string key that names no member sets the entry (nil removes it); anything else
// goes to the class's own assignment, which reports read-only and unknown members.
int NewIndex(lua_State* L) {
    bool entry = lua_type(L, 2) == LUA_TSTRING;
    if (entry) {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        entry = lua_isnil(L, -1);
        lua_pop(L, 1);
    }
    if (!entry) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_insert(L, 1);
        lua_call(L, 3, 0);
        return 0;
    }
    Map* map = MapAt(L, 1);
    if (!map) return lua_error(L);
    int type = lua_type(L, 3);
    if (type != LUA_TNIL && type != LUA_TSTRING) {
        lua_pushfstring(L, "%s: values are strings, got %s", kLuaName, luaL_typename(L, 3));
        return lua_error(L);
    }
    std::size_t n = 0;
    const char* key = lua_tolstring(L, 2, &n);
    bool failed = false;
    try {
        if (type == LUA_TNIL) {
            map->erase(std::string(key, n));
        } else {
            std::size_t m = 0;
            const char* value = lua_tolstring(L, 3, &m);
            (*map)[std::string(key, n)] = std::string(value, m);
        }
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        failed = true;
    }
    return failed ? lua_error(L) : 0;
}

int Length(lua_State* L) {
    Map* map = MapAt(L, 1);
    if (!map) return lua_error(L);
    lua_pushnumber(L, static_cast<lua_Number>(map->size()));
    return 1;
}

// Wraps the metamethods the binding layer made for the class with the entry lookups above.
void InstallIndexer(lua::State& state) {
    lua_State* L = state.LuaState();
    lua::StackGuard guard(L);
    lua::Push(L, std::make_shared<Map>());
    if (!lua_getmetatable(L, -1)) throw lua::Error(std::string(kLuaName) + " has no metatable");
    int meta = lua_gettop(L);
    lua_getfield(L, meta, "__index");
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, &Index, 1);
    lua_setfield(L, meta, "__index");
    lua_getfield(L, meta, "__newindex");
    lua_pushcclosure(L, &NewIndex, 2);
    lua_setfield(L, meta, "__newindex");
    lua_pushcfunction(L, &Length);
    lua_setfield(L, meta, "__len");
}

}  // namespace

void RegisterStringDictionaryLua(lua::State& state) {
    lua::Class<Map>(state, kLuaName)
        .Constructor<>()
        .Property("Count", [](const MapPtr& map) { return static_cast<double>(map->size()); })
        .Property("Keys",
                  [](const MapPtr& map) {
                      std::vector<std::string> keys;
                      for (auto* entry : Sorted(*map)) keys.push_back(entry->first);
                      return keys;
                  })
        .Property("Values",
                  [](const MapPtr& map) {
                      std::vector<std::string> values;
                      for (auto* entry : Sorted(*map)) values.push_back(entry->second);
                      return values;
                  })
        .Method("ContainsKey", [](const MapPtr& map, const std::string& key) { return map->count(key) > 0; })
        .Method("TryGetValue",
                [](const MapPtr& map, const std::string& key) {
                    auto it = map->find(key);
                    if (it == map->end()) return std::tuple<bool, std::optional<std::string>>(false, std::nullopt);
                    return std::tuple<bool, std::optional<std::string>>(true, it->second);
                })
        .Method("Add",
                [](const MapPtr& map, const std::string& key, const std::string& value) {
                    if (!map->emplace(key, value).second)
                        throw std::invalid_argument(std::string(kLuaName) + ".Add: the key '" + key +
                                                    "' is already present");
                })
        .Method("Remove", [](const MapPtr& map, const std::string& key) { return map->erase(key) > 0; })
        .Method("Clear", [](const MapPtr& map) { map->clear(); });
    InstallIndexer(state);
}

}  // namespace AppFramework
