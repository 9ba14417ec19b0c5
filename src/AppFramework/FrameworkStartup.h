#pragma once
// What a program does once before it opens its first scene.
namespace AppFramework {

// Registers the framework's scene components under their names, so scenes can carry them.
void RegisterComponents();

// Installs the engine's application host unless one is installed, sends the framework's and the
// binding layer's log lines to the engine console, and registers the components. Safe to call
// again.
void StartUp();

}  // namespace AppFramework
