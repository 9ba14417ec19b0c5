#pragma once
// Registers the behaviour tree component, the composites and the value kinds of shared variables
// under their names, so scenes can build trees.
namespace engine {

void RegisterBehaviourComponents();

}  // namespace engine
