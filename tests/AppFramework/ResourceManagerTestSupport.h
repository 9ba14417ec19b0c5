#pragma once
// A game whose packs the pack tool built and the first launch installed, with a world that polls
// the asset operations and a ResourceManager on its "GameManager" object.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/World.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/Util.h"
#include "src/tools/PackTool.h"
#include "tests/AppFramework/UtilTestSupport.h"
#include "tests/support/PackagedGame.h"
#include "tests/support/TempFolder.h"

namespace resource_tests {

namespace fs = std::filesystem;
using AppFramework::AppConst;
using AppFramework::ResourceManager;
using AppFramework::Util;

inline std::string Png(int width, int height) {
    auto png = engine::Texture2D(width, height).EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// shared (a text and a 4x2 image) is needed by alpha and beta; chain needs alpha and shared; levels holds scenes; ghost is
// packed but not installed.
inline void WriteGameSources(const testsupport::TempFolder& src, const std::string& settings) {
    src.Write("pack.json", settings);
    src.Write("config.json", R"({"main_version": 1})");
    src.Write("lua/Main.lua", "return 1");
    src.Write("res/shared/s.txt", "S");
    src.Write("res/shared/coin.png", Png(4, 2));
    src.Write("res/alpha/Hero.txt", "A");
    src.Write("res/alpha/b.txt", "alpha b");
    src.Write("res/beta/b.txt", "B");
    src.Write("res/chain/c.txt", "C");
    src.Write("res/levels/Level1.scene.json", R"({"objects": []})");
    src.Write("res/ghost/g.txt", "G");
}

inline const char* kDependencies =
    R"("dependencies": {"alpha": ["shared"], "beta": ["shared"], "chain": ["alpha", "shared"]})";

class ResourceManagerTest : public util_tests::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Host().dataPath = game.str();
        Host().persistentDataPath = (game.path() / "persistent").string();
        engine::Application::Settings settings;
        settings.dataPath = game.str();
        settings.persistentDataPath = Host().persistentDataPath;
        engine::Application::Configure(settings);
        world = std::make_unique<engine::World>();
        world->AddPhaseHook(engine::FramePhase::BeginFrame, "asset operations", [] { engine::AssetOperation::PollAll(); });
        managerObject = world->CreateObject("GameManager");
    }
    void TearDown() override {
        world.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::AssetBundle::DestroyUnusedAssets();
        while (engine::AssetOperation::ActiveCount() > 0) engine::AssetOperation::PollAll();
        engine::Application::Reset();
        HostTest::TearDown();
    }

    // Packs the game with the settings' extra keys, installs it like the first launch (without
    // the ghost pack) and adds the manager.
    void MakeGame(const std::string& extraSettings = R"("usexor": true)") {
        WriteGameSources(src, "{" + std::string(kDependencies) + (extraSettings.empty() ? "" : ", " + extraSettings) + "}");
        settings = tools::PackTool::Settings::Load(src.path());
        tools::PackTool::Run(src.path(), Packaged());
        installed = testsupport::InstallPackaged(Packaged(), Util::DataPath());
        fs::remove(Util::DataPath() + Stored("ghost"));
        manager = managerObject->AddComponent<ResourceManager>();
    }

    // Loads the manifest pack and stores its manifest, as a game's first script does.
    void SetManifest() {
        auto assets = manager->LoadAsset(AppConst::Dependence_file, {"AssetBundleManifest"});
        ASSERT_TRUE(assets && assets->size() == 1 && assets->front());
        manager->assetBundleManifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(assets->front());
    }

    fs::path Packaged() const { return game.path() / "StreamingAssets"; }
    std::string Logical(const std::string& pack) const { return tools::PackTool::PackLogicalName(pack, settings); }
    std::string Stored(const std::string& pack) const { return tools::PackTool::StoredName(Logical(pack), settings); }

    // The pack's reference count; -1 when it has no record.
    int Count(const std::string& pack) const {
        const auto* record = manager->GetPackRecord(Stored(pack));
        return record ? record->refCount : -1;
    }
    bool Loaded(const std::string& pack) const {
        const auto* record = manager->GetPackRecord(Stored(pack));
        return record && record->pack && record->pack->isLoaded();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    static std::vector<std::string> Texts(const ResourceManager::Assets& assets) {
        std::vector<std::string> out;
        for (const auto& asset : assets) {
            auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
            out.push_back(text ? text->text() : asset ? "<" + asset->GetName() + ">" : "nil");
        }
        return out;
    }

    engine::ConsoleRecorder console;
    testsupport::TempFolder game;
    testsupport::TempFolder src;
    tools::PackTool::Settings settings;
    testsupport::InstalledGame installed;
    std::unique_ptr<engine::World> world;
    engine::SceneObject* managerObject = nullptr;
    ResourceManager* manager = nullptr;
};

}  // namespace resource_tests
