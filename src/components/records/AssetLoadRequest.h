#pragma once
// One asynchronous asset load of ResourceManager: what to load, how to type each asset and whom
// to tell. A plain record; the manager queues it under its pack, serves it once the pack is ready,
// and reads and clears its fields as it does so.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/lua/Function.h"
#include "platform/lua/Table.h"

namespace components {

class AssetLoadRequest {
public:
    using Assets = std::vector<std::shared_ptr<engine::Asset>>;
    using Callback = std::function<void(const Assets&)>;

    // Asset name -> engine type to load it as; a name without an entry, or no table, loads as
    // any asset.
    lua::Table assetTypes;
    // In the order the results come back; empty means every asset of the pack.
    std::vector<std::string> assetNames;
    // Native callback, called with the results as one array; runs before luaCallback.
    Callback callback;
    // Script callback, called with the results as separate arguments and released afterwards;
    // skipped when its Lua state has closed.
    lua::Function luaCallback;
};

}  // namespace components
