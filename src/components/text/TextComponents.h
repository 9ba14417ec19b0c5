#pragma once
// Registers the text components of the game with ComponentRegistry under their class names
// (UnderLineText, replaceEmoji, NonBreakingSpaceText, TextSetMaxWidth, Mirror,
// DynamicFontTextureRebuildTracker), with their stored fields; the engine's text components
// too, when they are not yet. Calling again is harmless.
namespace components {

void RegisterTextComponents();

}  // namespace components
