#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/lua/Class.h"
#include "platform/lua/Function.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {
using engine::InputField;

// A script's listener, kept so that the same function can take it off again.
struct ScriptListener {
    lua::Function fn;
    void operator()(const std::string& value) const { fn.Call(value); }
};
}  // namespace

void RegisterUI(State& state) {
    lua::Class<InputField, engine::Behaviour>(state, "InputField")
        .Property("text", &InputField::text, [](InputField& f, const std::string& text) { f.SetText(text); })
        .Event("onValueChanged",
               [](InputField& f, lua::Function fn) { f.AddValueChangedListener(ScriptListener{std::move(fn)}); },
               [](InputField& f, lua::Function fn) {
                   f.RemoveValueChangedListener([&](const InputField::ValueChanged& listener) {
                       const auto* script = listener.target<ScriptListener>();
                       return script && script->fn == fn;
                   });
               });
    lua::Class<engine::LayoutElement, engine::Behaviour>(state, "LayoutElement")
        .Property("preferredWidth", &engine::LayoutElement::preferredWidth, &engine::LayoutElement::SetPreferredWidth);
}

}  // namespace lua::bindings
