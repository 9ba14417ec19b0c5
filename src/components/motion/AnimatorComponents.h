#pragma once
// Registers the sprite and texture animators, the small movers and their assets by name.
namespace components {

void RegisterAnimatorComponents();

}  // namespace components
