#include "platform/engine/render/Image.h"
#include "platform/engine/text/Text.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterImageAndText(State& state) {
    using engine::Image;
    using engine::Text;
    lua::Class<Image, engine::Graphic>(state, "Image")
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    lua::Class<Text, engine::Graphic>(state, "Text")
        .Property("text", [](const Text& t) { return t.text(); }, [](Text& t, const std::string& text) { t.SetText(text); });
}

}  // namespace lua::bindings
