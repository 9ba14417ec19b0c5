#pragma once
// Registers the subsystem's scene components under their names, so scenes can carry them.
namespace MySdk {

void RegisterComponents();

}  // namespace MySdk
