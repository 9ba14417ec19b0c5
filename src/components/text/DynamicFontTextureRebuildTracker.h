#pragma once
// Redraws the texts of a dynamic font whose texture grew: it listens to the font-texture-rebuilt
// notification from its first run until it is destroyed, and after every frame's updates passes
// each font rebuilt during the frame once to the text registry's "RebuildForFont" (found by name
// at the first run) and logs the texture's new size. Fonts are kept in first-seen order and never
// dropped. One tracker is allowed: one created while another lives logs an error and destroys
// its own object. Its lines go to the engine console, not through the debug-log switch.
#include <optional>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/text/TextFontRegistry.h"

namespace components {

class DynamicFontTextureRebuildTracker : public engine::Behaviour {
public:
    class TrackedFont {
    public:
        bool pending = false;

        explicit TrackedFont(engine::Font* font);
        engine::Font* Font() const { return font.Get(); }
        // Pending while the font is present; an absent one is not, and is warned about.
        void Validate();
        bool NeedsRebuild() const { return pending && font; }

    private:
        engine::Ref<engine::Font> font;
    };

    std::optional<engine::TextFontRegistry::Operation> rebuildMethod;
    std::vector<TrackedFont> fonts;
    // The tracker holding the single-instance role. Never cleared: a destroyed one reads as absent.
    static inline engine::Ref<DynamicFontTextureRebuildTracker> instance;

    void OnFontTextureRebuilt(engine::Font* font);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::optional<engine::Font::HandlerId> handler_;
};

}  // namespace components
