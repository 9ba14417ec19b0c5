/*
 * Exports Resources to Lua as a library of two static functions, one loading by path and one
 * unloading unused assets.
 */
#include "platform/engine/assets/Resources.h"
#include "platform/lua/Library.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterResources(State& state) {
    using engine::Resources;
    lua::Library(state, "Resources")
        .Static("Load", [](const std::string& path) { return Resources::Load(path); })
        .Static("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
}

}  // namespace lua::bindings
