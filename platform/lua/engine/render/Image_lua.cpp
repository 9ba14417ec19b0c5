/*
 * Registers Image on top of Graphic, adding the sprite and fill amount to the colour and dirty
 * calls it inherits.
 */
#include "platform/engine/render/Image.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterImage(State& state) {
    using engine::Image;
    lua::Class<Image, engine::Graphic>(state, "Image")
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

}  // namespace lua::bindings
