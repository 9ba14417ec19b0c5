#pragma once
// Registers the UI room's components with ComponentRegistry under their type names, with their
// stored fields (Button, ScrollView, InputField, LayoutElement, ContentSizeFitter). Call at
// start-up, after the text room's; calling again is harmless.
namespace engine {

void RegisterUIComponents();

}  // namespace engine
