#pragma once
// The motion fixture with the engine's components registered and a game folder holding sprites
// "f0".."f3" and "init" (Resources/frames/<name>.png) for scenes and assets to name. Scenes load
// through Lua's SceneManager; assets are JSON files under Resources/.
#include <string>

#include "engine/assets/AssetTestSupport.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/components/motion/MotionFixture.h"

namespace motiontest {

class AnimationFixture : public MotionFixture {
protected:
    AnimationFixture() {
        engine::EngineComponents::Register();
        const auto png = assettest::PatternTexture(4, 4)->EncodeToPNG();
        for (const char* name : {"f0", "f1", "f2", "f3", "init"}) {
            host.Game().Write(std::string("Resources/frames/") + name + ".png", std::string(png.begin(), png.end()));
        }
    }
    ~AnimationFixture() override { engine::AssetBundle::UnloadAllAssetBundles(true); }

    static std::string Sprite(const std::string& name) {
        return R"({"asset": "frames/)" + name + R"(.png", "type": "Sprite"})";
    }
    void WriteAsset(const std::string& path, const std::string& json) { host.Game().Write("Resources/" + path, json); }
    // Loads a scene of these objects (the "objects" list's items) additively.
    void LoadObjects(const std::string& objects) {
        static int count = 0;
        const std::string name = "Scene" + std::to_string(++count);
        host.Game().Write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
        host.RunLua("SceneManager.LoadScene('" + name + "', LoadSceneMode.Additive)");
    }
    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* object = host.World().Find(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    template <class T>
    T& Component(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    // The name of the object's sprite, or "none".
    std::string SpriteOn(const std::string& path) {
        const auto& sprite = Component<engine::SpriteRenderer>(path).GetSprite();
        return sprite ? sprite->GetName() : "none";
    }

    engine::SceneManager scenes{host.World()};
};

}  // namespace motiontest
