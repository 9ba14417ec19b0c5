#pragma once
// A demo and diagnostics component: logs each lifecycle hook it receives as "<label>: <hook>",
// and can quit the application after a number of frames. Stored fields: "label" (defaults to
// the object's name), "quitAfterFrames" (0: never), "logEveryFrame" (else only the first Update).
#include <cstdint>
#include <string>

#include "platform/engine/core/Behaviour.h"

namespace engine {

class LifecycleLogger : public Behaviour {
public:
    std::string label;
    int quitAfterFrames = 0;
    bool logEveryFrame = false;

    static void Register();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    std::int64_t updates() const { return updates_; }

private:
    void Note(const std::string& hook) const;

    std::int64_t updates_ = 0;
};

}  // namespace engine
