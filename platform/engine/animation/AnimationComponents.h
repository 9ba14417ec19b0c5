#pragma once
// Registers the animation room's stored records, data assets and components by name.
namespace engine {

void RegisterAnimationComponents();

}  // namespace engine
