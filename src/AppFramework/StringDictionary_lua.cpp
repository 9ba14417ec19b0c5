/*
 * Binds the path map type for Lua through the generic dictionary registration, adding no members.
 */
#include "src/AppFramework/StringDictionary_lua.h"

#include "platform/lua/Collections.h"

namespace AppFramework {

void RegisterStringDictionaryLua(lua::State& state) {
    lua::RegisterDictionary<AppConst::PathMap>(state, "Dictionary_string_string");
}

}  // namespace AppFramework
