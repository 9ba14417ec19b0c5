#include "platform/engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"

namespace {

TEST(RenderComponentsTest, ScenesCanCreateEachByName) {
    engine::RegisterRenderComponents();
    engine::RegisterRenderComponents();  // again: harmless
    engine::World world;
    engine::SceneObject* object = world.CreateObject("holder");
    for (const std::string name :
         {"Camera", "SpriteRenderer", "MeshRenderer", "ParticleSystem", "RectTransform", "Canvas", "SortingGroup"}) {
        ASSERT_TRUE(engine::ComponentRegistry::IsRegistered(name)) << name;
        engine::Component* component = object->AddComponent(name);
        EXPECT_EQ(component->TypeName(), name);
        EXPECT_EQ(object->GetComponent(name), component) << name;
    }
}

}  // namespace
