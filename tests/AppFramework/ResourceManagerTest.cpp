/*
 * Exercises ResourceManager from C++ on a small packed game: how names resolve, how packs and
 * their dependencies are counted, and how synchronous and asynchronous requests are answered. Most
 * tests call MakeGame to pack and install the game, then SetManifest so that dependencies are
 * known, and then compare record counts and the texts of loaded assets. Asynchronous answers need
 * Frames to run, so a check placed before Frames looks at the pending state. Count gives -1 for a
 * pack without a record. The packs in the game are tiny text packs, a scene pack and one called
 * ghost that is not installed.
 */
#include "src/AppFramework/ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/assets/TextAsset.h"
#include "tests/AppFramework/ResourceManagerTestSupport.h"

namespace resource_tests {
namespace {

using engine::LogLevel;

// GetRealAssetPath has three outcomes: a stored name, no value with a logged error, or an
// exception from the path map.
TEST_F(ResourceManagerTest, NamesResolveToStoredNames) {
    MakeGame();
    SetManifest();
    // With md5 names on, the stored name is the hash of the lower-case logical name, extension
    // included.
    const std::string ui = Util::md5("res/alpha.vostrid.bytes");
    struct Case {
        std::string requested;
        std::optional<std::string> stored;
    };
    for (const Case& c : std::vector<Case>{
             {"Res/StreamingAssets.bytes", Util::md5("StreamingAssets.bytes")},  // case and extension kept
             {"Res/Alpha", ui},
             {"res/alpha.vostrid.bytes", ui},  // no second ExtName
             {"RES/ALPHA.VOSTRID.BYTES", ui},
             {"alpha", ui},  // a bare name is looked up in the manifest by file name
             {"Alpha.vostrid.bytes", ui},
             {"nothing", std::nullopt},
         }) {
        EXPECT_EQ(manager->GetRealAssetPath(c.requested), c.stored) << c.requested;
    }
    EXPECT_TRUE(console.Contains(LogLevel::Error, "GetRealAssetPath Error:>>nothing.vostrid.bytes"));
    // Names the path map lacks are the map's error, the unloading prefix's form of the manifest included.
    EXPECT_THROW(manager->GetRealAssetPath("Res/missing"), std::out_of_range);
    // The manifest's pack is matched with the prefix "Res/" as written. In lower case the name is
    // treated like any other pack and is missing from the map.
    EXPECT_THROW(manager->GetRealAssetPath("res/StreamingAssets.bytes"), std::out_of_range);

    manager->assetBundleManifest.reset();
    // A bare name depends on the manifest, so without one even an installed pack gives no value.
    EXPECT_EQ(manager->GetRealAssetPath("alpha"), std::nullopt);
}

TEST_F(ResourceManagerTest, WithoutPathMapsLogicalNamesAreStoredNames) {
    MakeGame(R"("md5names": false)");
    // With plain names there is no map at all. Code that looks names up has to allow for the null
    // pointer.
    EXPECT_EQ(AppConst::path2md5_Map, nullptr);
    EXPECT_EQ(manager->GetRealAssetPath("Res/Alpha"), "res/alpha.vostrid.bytes");
    EXPECT_EQ(manager->GetRealAssetPath("Res/StreamingAssets.bytes"), "StreamingAssets.bytes");
    // No manifest is set in this test, yet loading by the bare name works: LoadAsset does not need
    // the manifest lookup that GetRealAssetPath makes for "alpha" on its own.
    auto assets = manager->LoadAsset("Alpha", {"Hero", "missing", "B"});
    ASSERT_TRUE(assets);
    // Answers follow the order of the requested names, with an empty slot for the one not found.
    // Asset names match in any case.
    EXPECT_EQ(Texts(*assets), (std::vector<std::string>{"A", "nil", "alpha b"}));
}

// Follows the counts through overlapping dependencies. A request adds one to its pack and one to
// each distinct pack it depends on, and an unload takes the same ones back.
TEST_F(ResourceManagerTest, SharedDependenciesCountOncePerRequest) {
    MakeGame();
    SetManifest();
    ASSERT_TRUE(manager->LoadAsset("alpha", {"hero"}));
    EXPECT_EQ(Count("alpha"), 1);
    EXPECT_EQ(Count("shared"), 1);
    EXPECT_TRUE(Loaded("shared"));
    // The dependencies are recorded under stored names.
    EXPECT_EQ(manager->GetRecordedDependencies(Stored("alpha")), std::vector<std::string>{Stored("shared")});
    ASSERT_TRUE(manager->LoadAsset("beta", {}));
    EXPECT_EQ(Count("shared"), 2);
    // chain needs alpha and shared, and alpha needs shared: shared is counted once for chain.
    ASSERT_TRUE(manager->LoadAsset("chain", {}));
    EXPECT_EQ(Count("chain"), 1);
    EXPECT_EQ(Count("alpha"), 2);
    EXPECT_EQ(Count("shared"), 3);

    // The returned list holds the logical names of packs that reached 0. alpha and shared are
    // lowered as well, but other requests still hold them, so they are not listed.
    EXPECT_EQ(manager->UnloadAssetBundleByName("chain"), std::vector<std::string>{Logical("chain")});
    EXPECT_EQ(Count("alpha"), 1);
    EXPECT_EQ(Count("shared"), 2);
    EXPECT_EQ(manager->UnloadAssetBundleByName("alpha"), std::vector<std::string>{Logical("alpha")});
    EXPECT_EQ(Count("shared"), 1);
    // Unloading alpha again must not release what beta still holds.
    EXPECT_EQ(manager->UnloadAssetBundleByName("alpha"), std::vector<std::string>{});
    EXPECT_EQ(manager->UnloadAssetBundleByName("chain"), std::vector<std::string>{});
    EXPECT_EQ(Count("shared"), 1);
    EXPECT_TRUE(Loaded("shared"));
    // beta was the last holder of shared, so both go, the named pack first and its dependency
    // after it.
    EXPECT_EQ(manager->UnloadAssetBundleByName("beta"), (std::vector<std::string>{Logical("beta"), Logical("shared")}));
    EXPECT_EQ(Count("shared"), -1);
    // SetManifest loaded the pack that holds the manifest, and no call here unloads it.
    EXPECT_EQ(manager->LoadedPackNames(), std::vector<std::string>{Util::md5(AppConst::Dependence_file)});
}

// Each load has to be matched by its own unload. The first unload lowers the count to 1 and leaves
// the assets usable, and the second removes the pack.
TEST_F(ResourceManagerTest, TwoLoadsNeedTwoUnloads) {
    MakeGame();
    SetManifest();
    manager->LoadAsset("alpha", {"hero"});
    auto first = manager->LoadAsset("alpha", {"hero"});
    ASSERT_TRUE(first && first->front());
    EXPECT_EQ(Count("alpha"), 2);
    EXPECT_EQ(manager->UnloadAssetBundleByName("alpha"), std::vector<std::string>{});
    EXPECT_FALSE(first->front()->IsDestroyed());
    EXPECT_EQ(manager->UnloadAssetBundleByName("alpha"), (std::vector<std::string>{Logical("alpha"), Logical("shared")}));
    EXPECT_TRUE(first->front()->IsDestroyed()) << "unloading by name destroys the assets taken from the pack";

    auto kept = manager->LoadAsset("beta", {"b"});
    // false keeps the assets already taken from the pack alive after the pack itself is gone.
    manager->UnloadAssetBundleByName("beta", false);
    EXPECT_FALSE(kept->front()->IsDestroyed());
}

TEST_F(ResourceManagerTest, MissingPacksAreLoggedOnceAndSearchedAgainAfterAnUnload) {
    MakeGame();
    SetManifest();
    // A missing pack gives no value at all, which callers can tell from the empty list of a pack
    // that has nothing to load.
    EXPECT_EQ(manager->LoadAsset("ghost", {"g"}), std::nullopt);
    const std::string line = Stored("ghost") + "->资源不存在";
    EXPECT_EQ(console.Texts(LogLevel::Error), std::vector<std::string>{line});
    EXPECT_EQ(manager->LoadAsset("ghost", {"g"}), std::nullopt);
    EXPECT_EQ(console.Texts(LogLevel::Error).size(), 1u) << "a pack known missing is not searched again";
    EXPECT_EQ(Count("ghost"), 2);
    // The record exists and is marked as not present. It is this record that spares the second
    // request a new search and a second log line.
    EXPECT_FALSE(manager->GetPackRecord(Stored("ghost"))->present);

    // An asynchronous request for it is answered at once, with nothing.
    std::optional<ResourceManager::Assets> answer;
    manager->LoadAsset("ghost", {"g"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    // Checked without running a frame: the callback ran before LoadAsset returned.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->empty());
    EXPECT_EQ(Count("ghost"), 3);

    // Three requests, three unloads. The "missing" mark goes with the record, so the next request
    // searches again.
    for (int i = 0; i < 3; ++i) manager->UnloadAssetBundleByName("ghost");
    EXPECT_EQ(Count("ghost"), -1);
    // The packaged folder still has the file. Copying it in plays the part of a pack that arrives
    // later.
    fs::copy_file(Packaged() / Stored("ghost"), Util::DataPath() + Stored("ghost"));
    auto found = manager->LoadAsset("ghost", {"g"});
    ASSERT_TRUE(found);
    EXPECT_EQ(Texts(*found), std::vector<std::string>{"G"});
}

TEST_F(ResourceManagerTest, MissingDependenciesDoNotStopTheirDependents) {
    // Written before MakeGame, which packs the sources as it finds them.
    src.Write("res/needsghost/n.txt", "N");
    // These settings name a dependency of their own: needsghost on the pack that is not installed.
    MakeGame(R"("usexor": true, "dependencies": {"needsghost": ["ghost"]})");
    SetManifest();
    auto assets = manager->LoadAsset("needsghost", {"n"});
    // The dependency's absence is logged, but the pack that asked for it still loads and answers.
    ASSERT_TRUE(assets);
    EXPECT_EQ(Texts(*assets), std::vector<std::string>{"N"});
    EXPECT_TRUE(console.Contains(LogLevel::Error, Stored("ghost") + "->资源不存在"));
}

TEST_F(ResourceManagerTest, EmptyNameListsAndScenePacks) {
    MakeGame();
    SetManifest();
    // An empty name list asks for everything in the pack.
    auto all = manager->LoadAsset("alpha", {});
    ASSERT_TRUE(all);
    EXPECT_EQ(Texts(*all), (std::vector<std::string>{"A", "alpha b"}));  // pack order
    auto scenes = manager->LoadAsset("levels", {});
    ASSERT_TRUE(scenes);
    // A scene pack is found, so there is a value, but it holds no assets to hand over.
    EXPECT_TRUE(scenes->empty());
    // Clears earlier lines, so that the error found below can only come from LoadAllAssets.
    console.Clear();
    auto everything = manager->LoadAllAssets("levels");
    ASSERT_TRUE(everything);
    EXPECT_TRUE(everything->empty());
    EXPECT_TRUE(console.Contains(LogLevel::Error, "scenes-only")) << "LoadAllAssets asks the scene pack anyway";
}

// Moves a pack out of the data folder into the game's Resources and loads it both ways, once for
// each naming scheme.
TEST_F(ResourceManagerTest, BuiltInResourcesStandInForMissingFiles) {
    for (bool md5names : {true, false}) {
        SCOPED_TRACE(md5names ? "md5 names" : "plain names");
        // The path maps are process-wide. Without this the second pass would start with the md5
        // map of the first.
        AppConst::ResetToInitialValues();
        // There is one manager at a time, so the one from the first pass goes before MakeGame adds
        // the next.
        if (manager) world->DestroyImmediate(manager);
        MakeGame(md5names ? R"("usexor": true)" : R"("md5names": false)");
        SetManifest();
        // A stored md5 name has no ".bytes" to strip, so its resource carries the whole name; a
        // plain name loses its ".bytes" and the resource lookup finds the file by that extension.
        const fs::path resource = game.path() / "Resources" / Stored("beta");
        // A plain stored name contains a folder ("res/beta..."), which has to exist before the
        // file can be moved there.
        fs::create_directories(resource.parent_path());
        fs::rename(Util::DataPath() + Stored("beta"), resource);
        auto sync = manager->LoadAsset("beta", {"b"});
        ASSERT_TRUE(sync);
        EXPECT_EQ(Texts(*sync), std::vector<std::string>{"B"});
        // Drops the loaded pack, so that the asynchronous request below has to find the resource
        // for itself.
        manager->UnloadAssetBundleByName("beta");

        std::optional<ResourceManager::Assets> answer;
        manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
        Frames(4);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Texts(*answer), std::vector<std::string>{"B"});
        fs::remove_all(game.path() / "Resources");
    }
}

// Shows that the two loading paths search different places: the synchronous one stops after the
// data folder and resources, while the asynchronous one goes on to the packaged folder, except on
// Android.
TEST_F(ResourceManagerTest, OffAndroidOnlyAsynchronousLoadsReadThePackagedFolder) {
    Host().platform = AppFramework::AppPlatform::Other;
    MakeGame();
    SetManifest();
    fs::remove(Util::DataPath() + Stored("beta"));
    EXPECT_EQ(manager->LoadAsset("beta", {"b"}), std::nullopt);
    EXPECT_TRUE(console.Contains(LogLevel::Error, Stored("beta") + "->资源不存在"));
    // The record has to go first, because a pack known to be missing is answered without another
    // search.
    for (int i = 0; i < 2; ++i) manager->UnloadAssetBundleByName("beta");
    ASSERT_EQ(Count("beta"), -1);

    std::optional<ResourceManager::Assets> answer;
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    Frames(4);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Texts(*answer), std::vector<std::string>{"B"});

    // On Android the packaged folder is inside the package and is never read as a file.
    Host().platform = AppFramework::AppPlatform::Android;
    // Again removes the record and the loaded pack, or the request would be answered from what is
    // already loaded.
    manager->UnloadAssetBundleByName("beta");
    answer.reset();
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    Frames(4);
    ASSERT_TRUE(answer);
    // The packaged file is still on disk, so the empty answer comes from the platform check and
    // not from a missing file.
    EXPECT_TRUE(answer->empty());
}

TEST_F(ResourceManagerTest, AsynchronousRequestsAreAnsweredInOrderOnceEveryDependencyIsReady) {
    MakeGame();
    SetManifest();
    std::vector<std::string> answers;
    // Makes a callback that notes its tag and the texts it was given, such as "second: nil C". The
    // tag is captured by copy, because the callback outlives this call, while answers is shared by
    // reference.
    auto record = [&](std::string tag) {
        return [&answers, tag](const ResourceManager::Assets& assets) {
            std::string line = tag + ":";
            for (const auto& text : Texts(assets)) line += " " + text;
            answers.push_back(line);
        };
    };
    manager->LoadAsset("chain", {"c"}, record("first"));
    manager->LoadAsset("chain", {"missing", "C"}, record("second"));
    manager->LoadAsset("beta", {}, record("beta"));
    EXPECT_TRUE(answers.empty()) << "assets to load always answer on a later frame";
    EXPECT_EQ(Count("chain"), 2);
    // Dependencies are counted per request, even while the pack itself is still loading.
    EXPECT_EQ(Count("shared"), 3);  // chain twice, beta once
    // Both requests for chain wait on one load and do not start a second one.
    EXPECT_EQ(manager->PendingRequestCount(Stored("chain")), 2u);
    Frames(6);
    // Requests for one pack come back in the order they were made.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"beta: B", "first: C", "second: nil C"}));
    answers.clear();
    manager->LoadAsset("alpha", {"b"}, record("1"));
    manager->LoadAsset("alpha", {"hero"}, record("2"));
    // The request for everything waits its turn behind the named ones, even though it needs no
    // name lookup.
    manager->LoadAsset("alpha", {}, record("3"));
    Frames(6);
    EXPECT_EQ(answers, (std::vector<std::string>{"1: alpha b", "2: A", "3: A alpha b"}));
    // Answered requests leave the queue, while the counts they added stay until an unload.
    EXPECT_EQ(manager->PendingRequestCount(Stored("chain")), 0u);
    EXPECT_TRUE(Loaded("alpha"));
    EXPECT_TRUE(Loaded("shared"));

    // A loaded pack still counts the request and answers on a later frame.
    answers.clear();
    manager->LoadAsset("chain", {"c"}, record("again"));
    EXPECT_EQ(Count("chain"), 3);
    EXPECT_TRUE(answers.empty());
    Frames(3);
    EXPECT_EQ(answers, std::vector<std::string>{"again: C"});
    // A loaded scene pack with no names has nothing to load and answers at once.
    manager->LoadAsset("levels", {});
    manager->LoadAsset("levels", {}, record("levels"));
    EXPECT_EQ(answers.back(), "levels:");
}

TEST_F(ResourceManagerTest, UnloadingDuringAPendingLoadDropsItsRequests) {
    MakeGame();
    SetManifest();
    bool called = false;
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets&) { called = true; });
    // Reported as unloaded although the load had not finished: the counts were taken when the
    // request was made.
    EXPECT_EQ(manager->UnloadAssetBundleByName("beta"), (std::vector<std::string>{Logical("beta"), Logical("shared")}));
    Frames(6);
    EXPECT_FALSE(called);
    EXPECT_EQ(Count("beta"), -1);
    // The build may still finish after its record is gone. The bundle it produces must be closed
    // then, or it would stay loaded with no record to unload it by.
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        EXPECT_NE(bundle->name(), Logical("beta")) << "a pack built for a dropped record is not left loaded";
    }
    // The name is free again: a new request loads it.
    std::optional<ResourceManager::Assets> answer;
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    Frames(4);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Texts(*answer), std::vector<std::string>{"B"});

    // With the count above 0 the unanswered requests go all the same, also those whose delivery
    // had begun because the pack was loaded already.
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets&) { called = true; });
    // The count falls from 2 to 1, so no pack goes and the list is empty, but the waiting callback
    // is dropped just the same.
    EXPECT_EQ(manager->UnloadAssetBundleByName("beta"), std::vector<std::string>{});
    EXPECT_EQ(Count("beta"), 1);
    Frames(4);
    EXPECT_FALSE(called);
}

// Bad bytes are handled differently from a missing file: the answer is empty in both cases, but
// here the record stays marked as present.
TEST_F(ResourceManagerTest, AsynchronousBytesThatAreNoPackAnswerWithNothing) {
    MakeGame();
    SetManifest();
    const std::string file = Util::DataPath() + Stored("beta");
    // Keeps the real bytes, so that the same file can be repaired further down.
    const auto good = util_tests::ReadFile(file);
    util_tests::WriteFile(file, std::string("not a pack at all"));
    std::optional<ResourceManager::Assets> answer;
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    Frames(4);
    ASSERT_TRUE(answer) << "waiters of bytes that form no pack are answered";
    EXPECT_TRUE(answer->empty());
    EXPECT_TRUE(console.Contains(LogLevel::Error, Stored("beta") + "->the bytes do not form a resource pack"));
    EXPECT_TRUE(manager->GetPackRecord(Stored("beta"))->present);

    // The record stays present, so the next request reads the bytes again.
    util_tests::WriteFile(file, good);
    answer.reset();
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    Frames(4);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Texts(*answer), std::vector<std::string>{"B"});
    // The failed request was counted too and has not been taken back.
    EXPECT_EQ(Count("beta"), 2);
}

TEST_F(ResourceManagerTest, AnErrorInOneCallbackDoesNotStopTheNextRequests) {
    MakeGame();
    SetManifest();
    std::vector<std::string> answered;
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets&) {
        answered.push_back("first");
        // The exception must stop at the manager, which logs it and goes on to the next waiting
        // request.
        throw std::runtime_error("boom");
    });
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets&) { answered.push_back("second"); });
    Frames(5);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(console.Contains(LogLevel::Error, "boom"));
}

// Without path maps a script's pack name reaches the file and resource lookups as it is; one that
// climbs out of the resource folder is a pack found nowhere, on both paths.
TEST_F(ResourceManagerTest, PackNamesThatLeaveTheResourceFolderAreMissing) {
    MakeGame(R"("md5names": false)");
    // The name is prefixed with "res/" and given the extension, which makes
    // "res/../beta.vostrid.bytes". The log shows it in that form, without resolving the "..".
    EXPECT_EQ(manager->LoadAsset("../beta", {"b"}), std::nullopt);
    EXPECT_TRUE(console.Contains(LogLevel::Error, "res/../beta.vostrid.bytes->资源不存在"));
    std::optional<ResourceManager::Assets> answer;
    // Two steps up from "res/" would land outside the data folder itself.
    manager->LoadAsset("../../alpha", {"b"}, [&](const ResourceManager::Assets& assets) { answer = assets; });
    Frames(4);
    ASSERT_TRUE(answer) << "the request is answered, not left waiting";
    EXPECT_TRUE(answer->empty());
    EXPECT_TRUE(console.Contains(LogLevel::Error, "res/../../alpha.vostrid.bytes->资源不存在"));
}

TEST_F(ResourceManagerTest, DestroyingTheManagerInACallbackLeavesTheLaterRequestsUnanswered) {
    MakeGame();
    SetManifest();
    std::vector<std::string> answered;
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets&) {
        answered.push_back("first");
        // Destroys the manager while it is handing out answers. After a callback returns, the
        // delivery has to check that the manager still exists before it touches the queue again.
        world->DestroyImmediate(managerObject);
    });
    manager->LoadAsset("beta", {"b"}, [&](const ResourceManager::Assets&) { answered.push_back("second"); });
    Frames(5);
    EXPECT_EQ(answered, std::vector<std::string>{"first"});
}

// A script that drops its manifest and stores a new one gets the new one's dependencies, even
// when the new manifest takes the old one's memory.
TEST_F(ResourceManagerTest, AReplacedManifestGivesItsOwnDependencies) {
    MakeGame();
    using Pack = engine::AssetBundleManifest::Pack;
    // Builds a manifest in which alpha depends on shared or stands alone. packs[1] is alpha, so
    // the order of the list above matters.
    auto withShared = [&](bool shared) {
        std::vector<Pack> packs{{Logical("shared"), {}}, {Logical("alpha"), {}}};
        if (shared) packs[1].dependencies.push_back(Logical("shared"));
        return std::make_shared<engine::AssetBundleManifest>(packs);
    };
    manager->assetBundleManifest = withShared(true);
    ASSERT_TRUE(manager->LoadAsset("alpha", {"hero"}));
    EXPECT_EQ(Count("shared"), 1);
    // Takes the counts back to nothing, so that the second load has to work out its dependencies
    // again.
    manager->UnloadAllLoadedAssetBundles();
    // Released before the new one is made, which lets the allocator hand out the same address. A
    // cache keyed by the manifest's address would then return the old list.
    manager->assetBundleManifest.reset();
    manager->assetBundleManifest = withShared(false);
    ASSERT_TRUE(manager->LoadAsset("alpha", {"hero"}));
    EXPECT_EQ(Count("shared"), -1) << "the dropped manifest's dependency list is not used";
}

// Unloading everything differs from unloading by name: records and builds go, but the queued
// requests stay.
TEST_F(ResourceManagerTest, UnloadingEverythingWhileBuildsAreUnderWayEndsThemWithoutHarm) {
    MakeGame();
    SetManifest();
    bool called = false;
    manager->LoadAsset("chain", {"c"}, [&](const ResourceManager::Assets&) { called = true; });
    manager->UnloadAllLoadedAssetBundles();
    EXPECT_TRUE(manager->LoadedPackNames().empty());
    Frames(6);
    EXPECT_FALSE(called);
    // Builds that were under way ended in these frames without leaving a bundle behind.
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    // The request stayed queued: the next request for the pack answers both.
    int answers = 0;
    manager->LoadAsset("chain", {"c"}, [&](const ResourceManager::Assets&) { ++answers; });
    Frames(6);
    // The callback from before the unload ran now, along with the new one.
    EXPECT_TRUE(called);
    EXPECT_EQ(answers, 1);
}

TEST_F(ResourceManagerTest, StaticLoadsGoThroughTheInstance) {
    MakeGame(R"("md5names": false)");
    ASSERT_EQ(ResourceManager::Instanse.Get(), manager);
    // Up to the first "." of the file name, or the whole name when it has none.
    for (auto [file, text] : {std::pair{"hero.png", "A"}, std::pair{"Hero", "A"}, std::pair{"b.txt.bytes", "alpha b"}}) {
        auto asset = std::dynamic_pointer_cast<engine::TextAsset>(ResourceManager::StaticLoadAsset("alpha", std::string(file)));
        ASSERT_NE(asset, nullptr) << file;
        EXPECT_EQ(asset->text(), text) << file;
    }
    // The static call turns a missing pack into a null pointer, where the member function gives no
    // value.
    EXPECT_EQ(ResourceManager::StaticLoadAsset("ghost", std::string("g")), nullptr);
    // Without a file name: the pack's file name without folders and extension names the asset.
    util_tests::WriteFile(Util::DataPath() + "res/ui/icons.vostrid.bytes",
                          engine::AssetBundleBuilder("res/ui/icons.vostrid.bytes").AddText("icons.txt", "I").Build());
    // "ui/icons" names the pack by its path under res, and the asset looked for is "icons".
    auto icons = std::dynamic_pointer_cast<engine::TextAsset>(ResourceManager::StaticLoadAsset("ui/icons", std::nullopt));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->text(), "I");
    auto all = ResourceManager::StaticLoadAllAssets("alpha");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2u);

    world->DestroyImmediate(managerObject);
    // The instance reference clears itself when the component is destroyed, so it does not dangle.
    EXPECT_EQ(ResourceManager::Instanse.Get(), nullptr);
    // Without an instance the static call throws. It does not return null as it does for a missing
    // pack, so the two cases stay apart.
    EXPECT_THROW(ResourceManager::StaticLoadAsset("alpha", std::nullopt), std::logic_error);
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "destruction unloads every pack";
}

}  // namespace
}  // namespace resource_tests
