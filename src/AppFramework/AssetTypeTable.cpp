#include "src/AppFramework/AssetTypeTable.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "platform/engine/AssetBundleManifest.h"
#include "platform/engine/Font.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/lua/TypeRef.h"

namespace AppFramework {

namespace {

const std::pair<const std::type_info*, engine::AssetType> kinds[] = {
    {&typeid(engine::Object), engine::AssetType::Object},
    {&typeid(engine::Asset), engine::AssetType::Object},
    {&typeid(engine::TextAsset), engine::AssetType::TextAsset},
    {&typeid(engine::Texture2D), engine::AssetType::Texture2D},
    {&typeid(engine::Sprite), engine::AssetType::Sprite},
    {&typeid(engine::SpriteAtlas), engine::AssetType::SpriteAtlas},
    {&typeid(engine::Material), engine::AssetType::Material},
    {&typeid(engine::Font), engine::AssetType::Font},
    {&typeid(engine::Prefab), engine::AssetType::Prefab},
    {&typeid(engine::AssetBundleManifest), engine::AssetType::AssetBundleManifest},
};

}  // namespace

engine::AssetType AssetTypeTable::TypeFor(const lua::Table& table, const std::string& name, engine::AssetType fallback) {
    lua_State* L = table.IsSet() ? table.LuaState() : nullptr;
    if (!L) return fallback;
    lua::StackGuard guard(L);
    table.PushTo(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) return fallback;
    const lua::TypeRef type(lua::detail::ClassOfTable(L, -1));
    if (type) {
        for (const auto& [cls, kind] : kinds)
            if (*type.Type() == *cls) return kind;
    }
    throw std::invalid_argument("the asset type given for '" + name + "' is not an engine asset class (got " +
                                (type ? type.Name() : lua::detail::TypeNameAt(L, -1)) + ")");
}

}  // namespace AppFramework
