#pragma once
// Registered components with a stored field of every kind, for scene, prefab and clone tests.
// Every hook appends "<object>:<hook>" to a shared log, so tests see order and timing.
#include <string>
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"

namespace enginetest {

inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

enum class Mood { Calm = 0, Angry = 2 };

class Probe : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    Mood mood = Mood::Calm;
    float speed = 0;
    double precise = 0;
    std::string label;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Color color;
    engine::Quaternion turn;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Probe> peer;
    engine::Ref<engine::Transform> anchor;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    // Awake records what it sees: the name looked up with World::Find and the label.
    std::string lookFor;
    bool sawLookFor = false;
    std::string labelAtAwake;

    void Awake() override {
        Note("Awake");
        labelAtAwake = label;
        if (!lookFor.empty()) sawLookFor = GetWorld().Find(lookFor) != nullptr;
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { ProbeLog().push_back(GetSceneObject().GetName() + ":" + hook); }
};

// Not a Behaviour: cannot be disabled.
class Plain : public engine::Component {
public:
    int size = 0;
};

class Unregistered : public engine::Behaviour {};

inline void RegisterProbes() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Probe>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("mood", &Probe::mood)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("color", &Probe::color)
        .Field("turn", &Probe::turn)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("anchor", &Probe::anchor)
        .Field("numbers", &Probe::numbers)
        .Field("targets", &Probe::targets)
        .Field("lookFor", &Probe::lookFor)
        .Property("enabled", &Probe::IsEnabled, &Probe::SetEnabled);
    ComponentRegistry::Register<Plain>("Plain").Field("size", &Plain::size);
}

}  // namespace enginetest
