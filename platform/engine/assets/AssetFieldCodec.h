#pragma once
// Stored fields holding an asset (std::shared_ptr<T>, T a kind of asset): named in scenes by an
// asset reference, {"asset": "<path under Resources/>"} or {"pack": "<pack>", "asset": "<name>"},
// or null. The field keeps the asset; the same reference gives the same object within a run.
// A sprite field also takes a late-bound sprite, {"atlas": "<tag>", "sprite": "<name>"} (Sprite.h).
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/FieldCodec.h"

namespace engine {

// The kind an asset field asks for: an asset type name, "DataAsset", or empty for any asset.
template <class T>
std::string AssetKindOf() {
    if constexpr (std::is_base_of_v<DataAsset, T>) return std::string(AssetTypeName(AssetType::DataAsset));
    else if constexpr (requires { T::staticType; }) return std::string(AssetTypeName(T::staticType));
    else return {};
}

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::AssetReference;
    static std::string TypeName() { return "std::shared_ptr<" + ShortTypeName(typeid(T)) + ">"; }
    static std::string Expected() {
        if constexpr (std::is_same_v<T, Sprite>)
            return "an asset reference to a Sprite, a late-bound sprite {\"atlas\": TAG, \"sprite\": NAME}, or null";
        return "an asset reference to a " + ShortTypeName(typeid(T)) + ", or null";
    }
    static std::shared_ptr<T> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return nullptr;
        if (!value.is_object()) detail::ThrowFieldMismatch(Expected(), value);
        if constexpr (std::is_same_v<T, Sprite>) {
            if (Sprite::IsLateBoundJson(value)) return Sprite::FromLateBoundJson(value);
        }
        std::shared_ptr<Object> asset = resolver.ResolveAsset(value, AssetKindOf<T>());
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            const Object& found = *asset;
            throw std::invalid_argument(value.dump() + " is a " + ShortTypeName(typeid(found)) + ", not a " +
                                        ShortTypeName(typeid(T)));
        }
        return typed;
    }
    static detail::Json Write(const std::shared_ptr<T>& value) {
        if (!value || value->IsDestroyed()) return nullptr;
        if constexpr (std::is_same_v<T, Sprite>) {
            if (value->IsLateBound()) return detail::Json{{"atlas", value->atlasTag()}, {"sprite", value->GetName()}};
        }
        return value->GetInstanceID();
    }
    static std::shared_ptr<T> Remap(const std::shared_ptr<T>& value, const ObjectRemap&) { return value; }
};

}  // namespace engine
