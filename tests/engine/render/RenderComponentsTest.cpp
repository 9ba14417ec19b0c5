/*
 * Checks that render components can be created from their type names, and that camera settings
 * written in a scene file reach the camera and its clone. Both tests register the types
 * themselves, so each can run alone.
 */
#include "platform/engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(RenderComponentsTest, ScenesCanCreateEachByName) {
    engine::RegisterRenderComponents();
    engine::RegisterRenderComponents();  // again: harmless
    engine::World world;
    engine::SceneObject* object = world.CreateObject("holder");
    // RectTransform comes before Canvas because a canvas brings a rectangle of its own; in the
    // other order the object would already have one when that name is added.
    for (const std::string name :
         {"Camera", "SpriteRenderer", "MeshRenderer", "ParticleSystem", "RectTransform", "Canvas", "SortingGroup"}) {
        ASSERT_TRUE(engine::ComponentRegistry::IsRegistered(name)) << name;
        engine::Component* component = object->AddComponent(name);
        EXPECT_EQ(component->TypeName(), name);
        EXPECT_EQ(object->GetComponent(name), component) << name;
    }
}

TEST(RenderComponentsTest, ScenesSetTheCamerasProjectionAndBackground) {
    engine::RegisterRenderComponents();
    testsupport::TempFolder folder;
    folder.Write("scenes/View.json", R"({"objects": [{"name": "eye", "components": [{"type": "Camera", "fields": {
        "orthographic": true, "orthographicSize": 2.5, "backgroundColor": "#FF000080"}}]}]})");
    engine::World world;
    engine::SceneManager scenes{world};
    // Must precede the load, since LoadScene gets only the name View and the file lies in this
    // folder.
    scenes.SetScenesFolder(folder.path() / "scenes");
    scenes.LoadScene("View");
    engine::SceneObject* eye = world.Find("eye");
    ASSERT_NE(eye, nullptr);
    // A clone carries the stored fields too.
    for (engine::SceneObject* object : {eye, engine::Instantiate(*eye)}) {
        const auto* camera = object->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->IsOrthographic());
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 2.5f);
        const engine::Color background = camera->GetBackgroundColor();
        EXPECT_FLOAT_EQ(background.r, 1);
        EXPECT_FLOAT_EQ(background.g, 0);
        // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
        EXPECT_NEAR(background.a, 128 / 255.0f, 1e-6f);
    }
}

}  // namespace
