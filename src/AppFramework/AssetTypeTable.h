#pragma once
// Reads a script's asset type table: asset names mapped to engine asset classes as the binding
// layer exports them (the class tables, e.g. {coin = Sprite}).
#include <string>

#include "platform/engine/assets/AssetType.h"
#include "platform/lua/Table.h"

namespace AppFramework {

class AssetTypeTable {
public:
    // The type the table gives for `name`; `fallback` without a table (or with its state
    // closed) or without an entry. An entry that is not an exported asset class is
    // std::invalid_argument naming the asset.
    static engine::AssetType TypeFor(const lua::Table& table, const std::string& name, engine::AssetType fallback);
};

}  // namespace AppFramework
