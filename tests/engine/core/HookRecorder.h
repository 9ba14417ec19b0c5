/*
 * Turns lifecycle hooks into text so that a test can compare the order of calls as plain strings.
 * The engine calls the overridden hooks, and these pass through one private helper that writes the
 * entry and then runs the action set for that hook. The log belongs to the caller and may be
 * shared by several recorders, whose labels tell their entries apart.
 */
#pragma once
// A Behaviour that writes "<label>:<hook>" for every lifecycle hook into a shared log, with
// optional actions to run inside its hooks.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"

namespace enginetest {

using Log = std::vector<std::string>;

class HookRecorder : public engine::Behaviour {
public:
    HookRecorder(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

    std::function<void(HookRecorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDisable;
    // Off by default, as the number of fixed steps in a frame depends on the clock.
    bool logFixedUpdate = false;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (logFixedUpdate) Note("FixedUpdate");
    }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // The entry is written before the action runs, so whatever the action triggers appears after
    // its own hook. An unset action is skipped.
    void Note(const char* hook, const std::function<void(HookRecorder&)>& action = {}) {
        log_.push_back(label_ + ":" + hook);
        if (action) action(*this);
    }

    // Must outlive the recorder, because OnDisable and OnDestroy still write during destruction.
    Log& log_;
    std::string label_;
};

}  // namespace enginetest
