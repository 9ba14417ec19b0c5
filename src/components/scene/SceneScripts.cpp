#include "src/components/scene/SceneScripts.h"

#include <stdexcept>

#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/SceneManager.h"
#include "src/components/scene/Variants.h"

namespace components {

void ChangeScene::Load(const std::string& sceneName) {
    engine::SceneManager* manager = engine::SceneManager::For(GetSceneObject().GetWorld());
    if (!manager) throw std::logic_error("ChangeScene: no scene manager serves this world");
    manager->LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void SettingsMenu::ApplyShown() { GetSceneObject().SetActive(shown_); }

void SettingsMenu::Toggle() {
    shown_ = !shown_;
    ApplyShown();
}

void TestSceneManager::Awake() {
    for (const engine::Ref<engine::SceneObject>& container : m_Containers) {
        if (container) container->SetActive(false);
    }
    Show(m_CurrentIndex);
}

void TestSceneManager::Show(std::int32_t index) {
    const auto n = static_cast<std::int32_t>(m_Containers.size());
    if (index >= n) index = 0;
    if (index < 0) index = n - 1;
    if (index < 0) return;
    SetContainerActive(m_CurrentIndex, false);
    m_CurrentIndex = index;
    SetContainerActive(index, true);
}

void TestSceneManager::SetContainerActive(std::int32_t index, bool active) {
    if (index < 0 || index >= static_cast<std::int32_t>(m_Containers.size())) return;
    if (engine::SceneObject* container = m_Containers[index].Get()) container->SetActive(active);
}

engine::SceneObject& SliceTest::Required(const engine::Ref<engine::SceneObject>& ref, const char* field) const {
    engine::SceneObject* object = ref.Get();
    if (!object) throw std::invalid_argument(std::string("SliceTest on '") + GetSceneObject().GetName() + "': " + field + " is not set");
    return *object;
}

std::optional<engine::SlicedHull> SliceTest::Slice(engine::Vector3 point) {
    engine::SceneObject& source = Required(sourceGo, "sourceGo");
    engine::SceneObject& slicer = Required(slicerGo, "slicerGo");
    const engine::TextureRegion region = engine::MeshSlicer::RegionOf(sectionMat.get(), {186, 362, 140, 140});
    lastHull_ = engine::MeshSlicer::Slice(source, point, slicer.GetTransform().GetForward(), region);
    return lastHull_;
}

std::optional<engine::SlicedHull> SliceTest::Slice() {
    return Slice(Required(slicerGo, "slicerGo").GetTransform().GetPosition());
}

engine::SceneObject* SliceTest::CreatePiece(bool kinematic) {
    if (!lastHull_) return nullptr;
    engine::SceneObject& piece = engine::MeshSlicer::CreateUpperHull(*lastHull_, Required(sourceGo, "sourceGo"), sectionMat);
    piece.AddComponent<engine::MeshCollider>()->SetConvex(true);
    auto* body = piece.AddComponent<engine::Rigidbody>();
    if (kinematic) {
        body->SetIsKinematic(true);
    } else {
        lastForce_ = {engine::Random::Range(-force.x, force.x), force.y, force.z};
        body->AddForce(lastForce_);
    }
    return &piece;
}

void RegisterSceneComponents() {
    using engine::ComponentRegistry;
    Variants::Register();
    ComponentRegistry::Register<ChangeScene>("ChangeScene").Callable("Load", &ChangeScene::Load);
    ComponentRegistry::Register<SettingsMenu>("SettingsMenu")
        .Callable("ApplyShown", &SettingsMenu::ApplyShown)
        .Callable("Toggle", &SettingsMenu::Toggle);
    ComponentRegistry::Register<TestSceneManager>("TestSceneManager")
        .Field("m_Containers", &TestSceneManager::m_Containers)
        .Field("m_CurrentIndex", &TestSceneManager::m_CurrentIndex)
        .Callable("Show", &TestSceneManager::Show)
        .Callable("Next", &TestSceneManager::Next)
        .Callable("Previous", &TestSceneManager::Previous);
    ComponentRegistry::Register<SliceTest>("SliceTest")
        .Field("sourceGo", &SliceTest::sourceGo)
        .Field("slicerGo", &SliceTest::slicerGo)
        .Field("sectionMat", &SliceTest::sectionMat)
        .Field("force", &SliceTest::force)
        .Callable("Slice", static_cast<std::optional<engine::SlicedHull> (SliceTest::*)()>(&SliceTest::Slice))
        .Callable("CreatePiece", &SliceTest::CreatePiece);
}

}  // namespace components
