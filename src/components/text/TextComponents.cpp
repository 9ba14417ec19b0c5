/*
 * Fills the component registry with the text components, tying each class to its name and to the
 * members stored with it. The engine's own text components come first if "Text" is not registered
 * yet, because one entry here builds on it.
 */
#include "src/components/text/TextComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/text/TextComponents.h"
#include "src/components/text/DynamicFontTextureRebuildTracker.h"
#include "src/components/text/Mirror.h"
#include "src/components/text/NonBreakingSpaceText.h"
#include "src/components/text/TextSetMaxWidth.h"
#include "src/components/text/UnderLineText.h"
#include "src/components/text/replaceEmoji.h"

namespace components {

void RegisterTextComponents() {
    using engine::ComponentRegistry;
    // UnderLineText stores what a Text stores.
    if (!ComponentRegistry::IsRegistered("Text")) engine::RegisterTextComponents();
    // Builds on the "Text" entry, so it has to stay after the check above.
    ComponentRegistry::Register<UnderLineText>("UnderLineText").Inherit("Text");
    ComponentRegistry::Register<replaceEmoji>("replaceEmoji");
    ComponentRegistry::Register<NonBreakingSpaceText>("NonBreakingSpaceText");
    // The string is the field's registered name and the member pointer says where its value goes;
    // the two are separate, so renaming the member does not rename the field.
    ComponentRegistry::Register<TextSetMaxWidth>("TextSetMaxWidth").Field("maxwidth", &TextSetMaxWidth::maxwidth);
    ComponentRegistry::Register<Mirror>("Mirror").Field("distance", &Mirror::distance).Field("scale", &Mirror::scale);
    ComponentRegistry::Register<DynamicFontTextureRebuildTracker>("DynamicFontTextureRebuildTracker");
}

}  // namespace components
