#pragma once
// Answers the engine's requests for late-bound sprite atlases (engine::AtlasRegistry) through a
// Lua function that takes a tag and returns a SpriteAtlas or nil, so scripts can supply atlases
// from resource packs. Nothing adds it at start-up and scripts do not see it; a game that wants
// it puts it in a scene, and native code installs the function with SetAtlasHandler.
#include <memory>
#include <string>

#include "platform/engine/atlases/AtlasRegistry.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/lua/Function.h"

namespace AppFramework {

class AtlasManager : public engine::Behaviour {
public:
    // The manager created last; absent once it is destroyed.
    static inline engine::Ref<AtlasManager> Instanse;

    const lua::Function& atlasHandler() const { return atlasHandler_; }
    // Releases the handle held so far and keeps the new one; the handle already held stays.
    void SetAtlasHandler(lua::Function handler);

    // No handler, or its state closed: returns without calling deliver. Else calls the handler
    // with the tag and delivers its first result; a Lua error, or a result that is neither nil
    // nor a SpriteAtlas (lua::ArgumentError), leaves it as an exception, deliver not called.
    void OnAtlasRequested(const std::string& tag, const engine::AtlasRegistry::Deliver& deliver);

    void Awake() override;
    void OnDestroy() override;

private:
    lua::Function atlasHandler_;
    engine::AtlasRegistry::Token subscription_ = 0;
};

}  // namespace AppFramework
