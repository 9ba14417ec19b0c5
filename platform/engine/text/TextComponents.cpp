#include "platform/engine/text/TextComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/text/Text.h"

namespace engine {

void RegisterTextComponents() {
    ComponentRegistry::Register<Text>("Text")
        .Property("color", &Text::GetColor, &Text::SetColor)
        .Property("text", &Text::text, &Text::SetText);
}

}  // namespace engine
