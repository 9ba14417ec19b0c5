#pragma once
// Registers the forwarders and the other components of the subsystem under their names, so scenes
// and prefabs can carry them, and the event channel as a data asset type.
namespace Extends {

void RegisterComponents();

}  // namespace Extends
