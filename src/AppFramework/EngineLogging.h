#pragma once
// Points the framework's console lines (DebugLog, and Util's log members through it) at the
// engine console. Called once at start-up; until then they go to stderr.
namespace AppFramework {

void InstallEngineLogging();

}  // namespace AppFramework
