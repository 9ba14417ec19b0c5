#include "platform/engine/RenderComponents.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
    ComponentRegistry::Register<Image>("Image")
        .Property("color", &Image::GetColor, &Image::SetColor)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    ComponentRegistry::Register<Text>("Text")
        .Property("color", &Text::GetColor, &Text::SetColor)
        .Property("text", &Text::text, &Text::SetText);
}

}  // namespace engine
