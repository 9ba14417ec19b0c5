#pragma once
// The asset kind a script names with a class table (Texture2D, Sprite, ...); nil or Object
// (or Asset) ask for any kind. std::invalid_argument for a class that is no asset kind.
#include "platform/engine/assets/AssetType.h"
#include "platform/lua/TypeRef.h"

namespace lua::bindings {

engine::AssetType AssetTypeOf(const TypeRef& type);

}  // namespace lua::bindings
