#pragma once
// Keeps the words of the text on its object together: whenever the text's vertices are marked
// changed, every U+0020 space of the text becomes U+00A0, markup included. Registered from the
// component's creation to its destruction.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/text/Text.h"

namespace components {

class NonBreakingSpaceText : public engine::Behaviour {
public:
    static const std::u16string no_breaking_space;

    engine::Ref<engine::Text> text;

    void Awake() override;
    void OnDestroy() override;
    void ReplaceSpaces();

private:
    engine::Graphic::DirtyCallbackId callback_ = 0;
};

}  // namespace components
