/*
 * Registers the list and dictionary types that C++ and Lua exchange, one Lua name for each element
 * type.
 */
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/lua/Collections.h"
#include "platform/lua/ObjectValue.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterCollections(State& state) {
    RegisterList<std::int32_t>(state, "List_int");
    RegisterList<std::string>(state, "List_string");
    RegisterList<engine::Ref<engine::Object>>(state, "List_Object");
    // The two dictionary names differ only in the case of the final word, and Lua names are
    // case-sensitive: object maps to ObjectDictionary, Object to a map of engine object
    // references.
    RegisterDictionary<ObjectDictionary>(state, "Dictionary_string_object");
    RegisterDictionary<std::unordered_map<std::string, engine::Ref<engine::Object>>>(state, "Dictionary_string_Object");
}

}  // namespace lua::bindings
