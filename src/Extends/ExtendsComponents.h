#pragma once
// Registers the forwarders under their names, so scenes and prefabs can carry them.
namespace Extends {

void RegisterComponents();

}  // namespace Extends
