/*
 * Exposes the text classes to Lua: the underlined text type, the shared image provider with its
 * kind enum, and two helpers on the rich-text renderer. Scripts get the provider from Instance and
 * then call its methods to take, fill and release images.
 */
#include <memory>

#include "platform/engine/core/World.h"
#include "platform/engine/text/RichTextMeshRenderer.h"
#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/text/InlineImageProvider.h"
#include "src/components/text/RichTextMeshExtensions.h"
#include "src/components/text/UnderLineText.h"

namespace bind {

void RegisterTextComponents(lua::State& state) {
    using components::InlineImageKind;
    using components::InlineImageProvider;
    lua::Class<components::UnderLineText, engine::Text>(state, "UnderLineText");
    // TakeImage and ReleaseImage take this enum as their kind argument, so scripts need its value
    // by name.
    lua::Enum<InlineImageKind>(state, "InlineImageKind").Value("Image", InlineImageKind::Image);
    // The one provider lives for the program; scripts share it without owning it.
    lua::Class<InlineImageProvider>(state, "InlineImageProvider")
        .StaticProperty("Instance",
                        [] { return std::shared_ptr<InlineImageProvider>(&InlineImageProvider::Instance(), [](auto*) {}); })
        .Method("TakeImage", [](InlineImageProvider& p, InlineImageKind kind) {
            // Scripts pass only a kind; the image is made in the world that is current at the time
            // of the call.
            return p.TakeImage(kind, engine::World::Current());
        })
        .Method("ReleaseImage", &InlineImageProvider::ReleaseImage)
        .Method("LoadSprite", &InlineImageProvider::LoadSprite);
    // The helpers are static functions whose first parameter is the renderer, which lets them be
    // bound as methods with the renderer as receiver.
    lua::Class<engine::RichTextMeshRenderer>(state)
        .Method("PrependText", &components::RichTextMeshExtensions::PrependText)
        .Method("SetUpperText", &components::RichTextMeshExtensions::SetUpperText);
}

}  // namespace bind
