/*
 * Collects font-rebuilt notifications and acts on them once per frame. Awake claims the
 * single-instance role, Start hooks the notification and looks up the rebuild operation, the
 * handler marks fonts as pending, and LateUpdate rebuilds and unmarks them.
 */
#include "src/components/text/DynamicFontTextureRebuildTracker.h"

#include <string>

#include "platform/engine/core/Console.h"
#include "platform/engine/core/World.h"

namespace components {

// A newly seen font starts out pending, so the notification that added it is served too.
DynamicFontTextureRebuildTracker::TrackedFont::TrackedFont(engine::Font* font) : font(font) { Validate(); }

void DynamicFontTextureRebuildTracker::TrackedFont::Validate() {
    if (!font) {
        pending = false;
        engine::Console::LogWarning("You need a actual font to validate!");
        return;
    }
    pending = true;
}

void DynamicFontTextureRebuildTracker::Awake() {
    if (instance) {
        engine::Console::LogError("There is only one DynamicFontTextureRebuildTracker instance allowed!");
        // The duplicate leaves instance alone, so the first tracker keeps the role.
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
}

void DynamicFontTextureRebuildTracker::Start() {
    handler_ = engine::Font::AddTextureRebuiltHandler([this](engine::Font* font) { OnFontTextureRebuilt(font); });
    rebuildMethod = engine::TextFontRegistry::FindNonPublicStatic("RebuildForFont");
    engine::Console::Log("Get RebuildForFont method is: " + (rebuildMethod ? rebuildMethod->description : std::string()));
}

// Matching by font keeps one entry per font: three notifications in a frame set the same flag
// three times and lead to one rebuild.
void DynamicFontTextureRebuildTracker::OnFontTextureRebuilt(engine::Font* font) {
    for (TrackedFont& tracked : fonts) {
        if (tracked.Font() == font) {
            tracked.Validate();
            return;
        }
    }
    fonts.emplace_back(font);
}

void DynamicFontTextureRebuildTracker::LateUpdate() {
    // When Start found no operation, nothing is rebuilt or logged and the fonts stay pending.
    if (!rebuildMethod) return;
    for (TrackedFont& tracked : fonts) {
        if (!tracked.NeedsRebuild()) continue;
        engine::Font* font = tracked.Font();
        rebuildMethod->invoke(font);
        const auto texture = font->material()->mainTexture();
        // Read after the rebuild; a font without a texture is logged as 0x0.
        const int width = texture ? texture->width() : 0;
        const int height = texture ? texture->height() : 0;
        engine::Console::Log("Texture of dynamic font \"" + font->GetName() + "\" is enlarged to " +
                             std::to_string(width) + "x" + std::to_string(height) + ".");
        tracked.pending = false;
    }
}

void DynamicFontTextureRebuildTracker::OnDestroy() {
    // The handler captures this, so it must not outlive the tracker; the id is empty if Start
    // never ran.
    if (handler_) engine::Font::RemoveTextureRebuiltHandler(*handler_);
    handler_.reset();
}

}  // namespace components
