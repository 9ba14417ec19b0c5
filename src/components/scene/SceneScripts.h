#pragma once
// Small components scenes call from event lists (a control's click list, an animation event):
// switching scenes, showing and hiding a panel, stepping through containers, and cutting a mesh.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/mesh/MeshSlicer.h"

namespace components {

class ChangeScene : public engine::Behaviour {
public:
    // Replaces the open scenes; an unknown scene is the scene loader's error, and the open
    // scenes stay.
    void Load(const std::string& sceneName);
};

class SettingsMenu : public engine::Behaviour {
public:
    void ApplyShown();
    void Toggle();

    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};

// Shows one container at a time. An empty list, a stored index outside it and missing entries
// are skipped rather than read.
class TestSceneManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> m_Containers;
    std::int32_t m_CurrentIndex = 0;

    void Awake() override;
    void Show(std::int32_t index);
    void Next() { Show(m_CurrentIndex + 1); }
    void Previous() { Show(m_CurrentIndex - 1); }

private:
    void SetContainerActive(std::int32_t index, bool active);
};

class SliceTest : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> sourceGo;
    engine::Ref<engine::SceneObject> slicerGo;
    std::shared_ptr<engine::Material> sectionMat;
    engine::Vector3 force{0, 0, -100};

    // Cuts sourceGo by the plane through point facing slicerGo's forward axis and keeps the result
    // (none when the plane misses) as the last hull. std::invalid_argument when sourceGo or
    // slicerGo is not set.
    std::optional<engine::SlicedHull> Slice(engine::Vector3 point);
    std::optional<engine::SlicedHull> Slice();
    // The upper part of the last hull as a physics object; null, adding nothing, without one.
    engine::SceneObject* CreatePiece(bool kinematic);

    const std::optional<engine::SlicedHull>& LastHull() const { return lastHull_; }
    engine::Vector3 LastForce() const { return lastForce_; }

private:
    engine::SceneObject& Required(const engine::Ref<engine::SceneObject>& ref, const char* field) const;

    std::optional<engine::SlicedHull> lastHull_;
    engine::Vector3 lastForce_{0, 0, -100};
};

// Variants and the scene scripts, with their stored fields and the operations event lists call.
void RegisterSceneComponents();

}  // namespace components
