/*
 * Maps Lua class references to the engine's asset kinds and exports the basic asset classes.
 * AssetTypeOf serves bindings that take a class as an argument, such as the typed loads of
 * AssetBundle. RegisterAsset exports Asset first and then the classes deriving from it, and needs
 * Object in the state already.
 */
#include <stdexcept>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Prefab.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/SpriteAtlas.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Strings.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/AssetTypes.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

engine::AssetType AssetTypeOf(const TypeRef& type) {
    using engine::AssetType;
    // A missing type, Object and Asset all map to the general kind, so none of them narrows the
    // request to one asset class.
    if (!type || type.Is<engine::Object>() || type.Is<engine::Asset>()) return AssetType::Object;
    if (type.Is<engine::TextAsset>()) return AssetType::TextAsset;
    if (type.Is<engine::Texture2D>()) return AssetType::Texture2D;
    if (type.Is<engine::Sprite>()) return AssetType::Sprite;
    if (type.Is<engine::SpriteAtlas>()) return AssetType::SpriteAtlas;
    if (type.Is<engine::Material>()) return AssetType::Material;
    if (type.Is<engine::Font>()) return AssetType::Font;
    if (type.Is<engine::Prefab>()) return AssetType::Prefab;
    if (type.Is<engine::AssetBundleManifest>()) return AssetType::AssetBundleManifest;
    // Reached by a class with no line above, such as a component; its name goes into the message.
    throw std::invalid_argument(type.Name() + " is not a kind of asset");
}

void RegisterAsset(State& state) {
    // Has no members of its own, like DataAsset and Prefab below, but the classes after it name it
    // as their base.
    lua::Class<engine::Asset, engine::Object>(state, "Asset");
    lua::Class<engine::DataAsset, engine::Asset>(state, "DataAsset");
    // text and bytes have no setter, so scripts choose the content only when they construct the
    // asset.
    lua::Class<engine::TextAsset, engine::Asset>(state, "TextAsset")
        .Constructor([](const std::string& text) { return std::make_shared<engine::TextAsset>("", text); })
        .Property("text", &engine::TextAsset::text)
        .Property("bytes", [](const engine::TextAsset& a) { return a.bytes(); });
    // Lua strings are bytes, so the characters are converted to UTF-16 before the font gets them.
    // The form without a size leaves that choice to the C++ call.
    lua::Class<engine::Font, engine::Asset>(state, "Font")
        .Property("fontSize", &engine::Font::fontSize)
        .Method("RequestGlyphs", [](engine::Font& f, const std::string& chars) { f.RequestGlyphs(engine::ToUtf16(chars)); })
        .Method("RequestGlyphs", [](engine::Font& f, const std::string& chars, int size) {
            f.RequestGlyphs(engine::ToUtf16(chars), size);
        });
    lua::Class<engine::Prefab, engine::Asset>(state, "Prefab");
    lua::Class<engine::AssetBundleManifest, engine::Asset>(state, "AssetBundleManifest")
        .Method("GetAllAssetBundles", &engine::AssetBundleManifest::GetAllAssetBundles)
        .Method("GetDirectDependencies",
                [](const engine::AssetBundleManifest& m, const std::string& pack) { return m.GetDirectDependencies(pack); })
        .Method("GetAllDependencies",
                [](const engine::AssetBundleManifest& m, const std::string& pack) { return m.GetAllDependencies(pack); });
}

}  // namespace lua::bindings
