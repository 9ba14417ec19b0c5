/*
 * Links the engine's atlas requests to a Lua function. Awake subscribes, a request then runs the
 * handler in a protected call and passes its atlas to deliver, and OnDestroy drops both the
 * handler and the subscription.
 */
#include "src/AppFramework/AtlasManager.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/lua/ArgumentError.h"
#include "platform/lua/Stack.h"

namespace AppFramework {

namespace {
// Ends the handler's call however the result's reading ends, so no request leaves values behind.
struct CallEnd {
    const lua::Function& function;
    ~CallEnd() { function.EndPCall(); }
};
}  // namespace

void AtlasManager::SetAtlasHandler(lua::Function handler) {
    // Without this test, passing the handle already held would dispose the very function that is
    // to be kept.
    if (handler == atlasHandler_) return;
    atlasHandler_.Dispose();
    atlasHandler_ = std::move(handler);
}

void AtlasManager::OnAtlasRequested(const std::string& tag, const engine::AtlasRegistry::Deliver& deliver) {
    if (!atlasHandler_.IsAlive()) return;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    {
        const lua::Function handler = atlasHandler_;  // the call may replace the manager's handle
        handler.BeginPCall();
        handler.Push(tag);
        handler.PCall(1);
        // Declared after PCall, so it acts only once that has returned without throwing; the end
        // of the block closes the call before deliver runs.
        CallEnd end{handler};
        lua_State* L = handler.LuaState();
        const int result = lua_gettop(L);
        using Atlas = lua::Traits<std::shared_ptr<engine::SpriteAtlas>>;
        if (!Atlas::Is(L, result))
            throw lua::ArgumentError(1, "the atlas handler's result for tag '" + tag + "': SpriteAtlas expected, got " +
                                            luaL_typename(L, result));
        atlas = Atlas::Get(L, result);
    }
    deliver(atlas);
}

void AtlasManager::Awake() {
    Instanse = engine::Ref<AtlasManager>(this);
    subscription_ = engine::AtlasRegistry::Subscribe(
        [self = engine::Ref<AtlasManager>(this)](const std::string& tag, const engine::AtlasRegistry::Deliver& deliver) {
            // The Ref is resolved at each request, so one that arrives after the manager is gone
            // is ignored.
            if (AtlasManager* manager = self.Get()) manager->OnAtlasRequested(tag, deliver);
        });
}

void AtlasManager::OnDestroy() {
    atlasHandler_.Dispose();
    engine::AtlasRegistry::Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace AppFramework
