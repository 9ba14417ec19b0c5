#include "platform/engine/ui/Button.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterButton(State& state) {
    using engine::Button;
    lua::Class<Button, engine::Behaviour>(state, "Button")
        .Variable("interactable", &Button::interactable)
        .Variable("onClick", &Button::onClick);
}

}  // namespace lua::bindings
