#include "platform/engine/core/LifecycleLogger.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Console.h"

namespace engine {

void LifecycleLogger::Register() {
    ComponentRegistry::Register<LifecycleLogger>("LifecycleLogger")
        .Field("label", &LifecycleLogger::label)
        .Field("quitAfterFrames", &LifecycleLogger::quitAfterFrames)
        .Field("logEveryFrame", &LifecycleLogger::logEveryFrame);
}

void LifecycleLogger::Note(const std::string& hook) const {
    Console::Log((label.empty() ? GetSceneObject().GetName() : label) + ": " + hook);
}

void LifecycleLogger::Awake() { Note("Awake"); }
void LifecycleLogger::OnEnable() { Note("OnEnable"); }
void LifecycleLogger::Start() { Note("Start"); }

void LifecycleLogger::Update() {
    ++updates_;
    if (updates_ == 1 || logEveryFrame) Note("Update " + std::to_string(updates_));
    if (quitAfterFrames > 0 && updates_ == quitAfterFrames) {
        Note("quitting after " + std::to_string(updates_) + " frames");
        Application::Quit();
    }
}

void LifecycleLogger::OnDisable() { Note("OnDisable"); }
void LifecycleLogger::OnDestroy() { Note("OnDestroy"); }
void LifecycleLogger::OnApplicationPause(bool paused) { Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
void LifecycleLogger::OnApplicationFocus(bool hasFocus) {
    Note(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
}
void LifecycleLogger::OnApplicationQuit() { Note("OnApplicationQuit"); }

}  // namespace engine
