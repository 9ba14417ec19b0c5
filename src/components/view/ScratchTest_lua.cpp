/*
 * Gives Lua the two static functions of ScratchTest, together with a constructor.
 */
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/view/ScratchTest.h"

namespace bind {

void RegisterScratchTest(lua::State& state) {
    using components::ScratchTest;
    // RenderToTexture2D goes through a lambda that takes its shared pointer by value, so the
    // render texture stays alive for the length of the call.
    lua::Class<ScratchTest>(state, "ScratchTest")
        .Constructor<>()
        .Static("getScratchPercent", &ScratchTest::getScratchPercent)
        .Static("RenderToTexture2D",
                [](std::shared_ptr<engine::RenderTexture> texture) { return ScratchTest::RenderToTexture2D(texture); });
}

}  // namespace bind
