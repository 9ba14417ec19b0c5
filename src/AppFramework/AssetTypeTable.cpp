/*
 * Looks one asset name up in a script's table and turns the class table found there into an engine
 * asset type. A missing table or entry gives the fallback, while an entry of the wrong kind
 * throws.
 */
#include "src/AppFramework/AssetTypeTable.h"

#include <stdexcept>

#include "platform/lua/TypeRef.h"
#include "platform/lua/engine/AssetTypes.h"

namespace AppFramework {

engine::AssetType AssetTypeTable::TypeFor(const lua::Table& table, const std::string& name, engine::AssetType fallback) {
    lua_State* L = table.IsSet() ? table.LuaState() : nullptr;
    if (!L) return fallback;
    lua::StackGuard guard(L);
    table.PushTo(L);
    lua_pushlstring(L, name.data(), name.size());
    // A raw read, so an __index metamethod on the script's table is not consulted.
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) return fallback;
    const lua::TypeRef type(lua::detail::ClassOfTable(L, -1));
    if (type) {
        try {
            return lua::bindings::AssetTypeOf(type);
        } catch (const std::invalid_argument&) {
            // Named below with the asset it was given for.
        }
    }
    throw std::invalid_argument("the asset type given for '" + name + "' is not an engine asset class (got " +
                                (type ? type.Name() : lua::detail::TypeNameAt(L, -1)) + ")");
}

}  // namespace AppFramework
