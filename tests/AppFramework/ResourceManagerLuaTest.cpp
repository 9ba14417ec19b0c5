// ResourceManager as scripts use it: a game packed by the pack tool, installed as the first launch
// leaves it, and loaded through AppFramework.ResourceManager.Instanse.
#include "src/AppFramework/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assets/AssetOperation.h"
#include "src/AppFramework/LuaManager.h"
#include "tests/AppFramework/ResourceManagerTestSupport.h"
#include "tests/support/TestHost.h"

namespace resource_tests {
namespace {

using engine::LogLevel;

// Packs and installs a small game for each test, starts Lua and leaves the manager in the Lua
// global rm. Tests run chunks of script, step frames so that asynchronous loads can finish, and
// then read results from Lua globals or from the manager's records.
class ResourceManagerLuaTest : public testing::Test {
protected:
    void SetUp() override {
        // Asynchronous loads advance when they are polled. Hooked to the start of the frame, they
        // move on with host.Step and stand still between steps.
        host.World().AddPhaseHook(engine::FramePhase::BeginFrame, "asset operations",
                                  [] { engine::AssetOperation::PollAll(); });
        WriteGameSources(src, "{" + std::string(kDependencies) + R"(, "usexor": true})");
        // The same settings that drive the packing are kept, so that StoredName gives the names
        // the tool wrote.
        settings = tools::PackTool::Settings::Load(src.path());
        tools::PackTool::Run(src.path(), host.Game().path() / "StreamingAssets");
        testsupport::InstallPackaged(host.Game().path() / "StreamingAssets", Util::DataPath());
        // Deleted after installation, so the path map still resolves the name while the file
        // behind it is gone.
        fs::remove(Util::DataPath() + tools::PackTool::StoredName(Logical("ghost"), settings));
        host.StartLua();
        manager = host.GameManager().AddComponent<ResourceManager>();
        host.RunLua("rm = AppFramework.ResourceManager.Instanse");
    }
    void TearDown() override {
        // Loaded bundles and running operations are shared by the whole process. They are emptied
        // here, and the loop below polls until no operation is active, so that nothing carries
        // over into the next test.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::AssetBundle::DestroyUnusedAssets();
        while (engine::AssetOperation::ActiveCount() > 0) engine::AssetOperation::PollAll();
    }

    std::string Logical(const std::string& pack) const { return tools::PackTool::PackLogicalName(pack, settings); }
    // Returns -1 when the manager has no record of the pack, which sets "gone" apart from any real
    // count.
    int Count(const std::string& pack) const {
        const auto* record = manager->GetPackRecord(tools::PackTool::StoredName(Logical(pack), settings));
        return record ? record->refCount : -1;
    }
    // The manifest, stored as a game's first script stores it.
    void SetManifest() {
        host.RunLua(R"(
            local assets = rm:LoadAsset(AppFramework.AppConst.Dependence_file, {"AssetBundleManifest"})
            rm.assetBundleManifest = assets[1])");
    }
    // The chunk is wrapped in a function, so it may be plain statements. pcall returns false and
    // the message, and select(2, ...) drops the status.
    std::string Error(const std::string& chunk) {
        return host.Eval<std::string>("select(2, pcall(function() " + chunk + " end))");
    }

    testsupport::TestHost host;
    testsupport::TempFolder src;
    tools::PackTool::Settings settings;
    // Borrowed: the component belongs to the game manager object it was added to.
    ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerLuaTest, TheManagerAndItsManifest) {
    // Reading Instanse twice must give values that compare equal in Lua, even if each read were to
    // make its own wrapper.
    EXPECT_TRUE(host.Eval<bool>("rm ~= nil and rm == AppFramework.ResourceManager.Instanse"));
    EXPECT_NE(host.Eval<std::string>("tostring(rm)").find("AppFramework.ResourceManager"), std::string::npos);
    EXPECT_TRUE(host.Eval<bool>("rm.assetBundleManifest == nil"));
    SetManifest();
    ASSERT_NE(manager->assetBundleManifest, nullptr);
    // chain lists shared as well as alpha, although alpha already needs shared.
    EXPECT_EQ(host.Eval<std::string>("table.concat(rm.assetBundleManifest:GetAllDependencies('res/chain.vostrid.bytes'), ' ')"),
              "res/shared.vostrid.bytes res/alpha.vostrid.bytes");
    // Assigning nil from a script clears the C++ pointer too.
    host.RunLua("rm.assetBundleManifest = nil");
    EXPECT_EQ(manager->assetBundleManifest, nullptr);
}

TEST_F(ResourceManagerLuaTest, PackNamesInAnyCaseAndWithTheirExtensionFindOnePack) {
    SetManifest();
    for (const char* name : {"alpha", "Alpha", "ALPHA.vostrid.bytes", "alpha.vostrid.bytes"}) {
        EXPECT_EQ(host.Eval<std::string>(std::string("rm:LoadAsset('") + name + "', {'Hero'})[1].text"), "A") << name;
    }
    // Four spellings, one record. Each request also counted the dependency once, so shared stands
    // at 4 as well.
    EXPECT_EQ(Count("alpha"), 4);
    EXPECT_EQ(Count("shared"), 4);
    // A name the path map lacks is the map's error.
    EXPECT_NE(Error("rm:LoadAsset('nothing', {})").find("path2md5_Map has no entry for 'res/nothing.vostrid.bytes'"),
              std::string::npos);
}

TEST_F(ResourceManagerLuaTest, SharedDependenciesThroughLoadsAndUnloads) {
    SetManifest();
    // After the two loads shared is at 2. Unloading alpha brings it to 1, so u1 names alpha alone.
    // The second unload finds no record and changes nothing, and unloading beta takes shared to 0,
    // so u3 names both.
    host.RunLua(R"(
        rm:LoadAsset("alpha", {"hero"})
        rm:LoadAsset("beta", {"b"})
        u1 = rm:UnloadAssetBundleByName("alpha")
        u2 = rm:UnloadAssetBundleByName("alpha")
        u3 = rm:UnloadAssetBundleByName("beta", false))");
    EXPECT_EQ(host.Eval<std::string>("table.concat(u1, ' ')"), "res/alpha.vostrid.bytes");
    EXPECT_EQ(host.Eval<int>("#u2"), 0);
    EXPECT_EQ(host.Eval<std::string>("table.concat(u3, ' ')"), "res/beta.vostrid.bytes res/shared.vostrid.bytes");
    EXPECT_EQ(Count("shared"), -1);
    host.RunLua("rm:LoadAsset('chain', {}) rm:UnloadAllLoadedAssetBundles(false)");
    EXPECT_TRUE(manager->LoadedPackNames().empty());
}

TEST_F(ResourceManagerLuaTest, MissingPacks) {
    SetManifest();
    // Asked for the first time asynchronously: the search ends on a later frame.
    host.RunLua("first = nil rm:LoadAsset('ghost', {'g'}, function(a) first = a end)");
    // The request has returned, but its callback has not run yet.
    EXPECT_TRUE(host.Eval<bool>("first == nil"));
    host.Step(1.0f / 60, 4);
    EXPECT_EQ(host.Eval<int>("first.n"), 0);
    // The log line carries the stored name and not the name the script asked for. Its text says
    // that the resource does not exist.
    const std::string line = tools::PackTool::StoredName(Logical("ghost"), settings) + "->资源不存在";
    EXPECT_EQ(host.Console().Texts(LogLevel::Error), std::vector<std::string>{line});
    // Synchronous calls report a missing pack as nil, where a callback gets a table with n = 0.
    EXPECT_TRUE(host.Eval<bool>("rm:LoadAsset('ghost', {'g'}) == nil and rm:LoadAllAssets('ghost') == nil"));
    // Known missing: the empty answer comes before LoadAsset returns.
    EXPECT_EQ(host.Eval<int>("(function() local got rm:LoadAsset('ghost', {}, function(a) got = a end) return got.n end)()"), 0);
    // The two callback requests, LoadAsset and LoadAllAssets each added one: requests are counted
    // even when the pack is missing.
    EXPECT_EQ(Count("ghost"), 4);
}

TEST_F(ResourceManagerLuaTest, AsynchronousAnswersComeInOrderWithNilsInPlace) {
    SetManifest();
    // The results table carries n because a name that was not found leaves a nil hole, where Lua's
    // # operator is unreliable.
    host.RunLua(R"(
        order = {}
        rm:LoadAsset("alpha", {"b", "nothing", "Hero"}, function(a)
            order[#order + 1] = a.n .. " " .. a[1].text .. " " .. tostring(a[2]) .. " " .. a[3].text
        end)
        rm:LoadAsset("alpha", {}, function(a) order[#order + 1] = "all " .. a.n end)
        rm:LoadAsset("levels", {}, function(a) order[#order + 1] = "levels " .. a.n end))");
    EXPECT_EQ(host.Eval<int>("#order"), 0);
    host.Step(1.0f / 60, 6);
    // The scene pack has no assets to load, so its answer overtakes the two for alpha, which keep
    // their own order. "3 alpha b nil A" follows the order of the requested names.
    EXPECT_EQ(host.Eval<std::string>("table.concat(order, ', ')"), "levels 0, 3 alpha b nil A, all 2");
    EXPECT_EQ(Count("alpha"), 2);
}

TEST_F(ResourceManagerLuaTest, UnloadingRightAfterAnAsynchronousLoadDropsIt) {
    SetManifest();
    // The unload runs before any frame has passed. It still reports beta and shared, because
    // counts go up when the request is made and not when the load ends.
    host.RunLua(R"(
        called = false
        rm:LoadAsset("beta", {"b"}, function() called = true end)
        dropped = rm:UnloadAssetBundleByName("beta"))");
    host.Step(1.0f / 60, 6);
    EXPECT_FALSE(host.Eval<bool>("called"));
    EXPECT_EQ(host.Eval<std::string>("table.concat(dropped, ' ')"), "res/beta.vostrid.bytes res/shared.vostrid.bytes");
}

TEST_F(ResourceManagerLuaTest, AnErrorInOneCallbackLeavesTheNextAnswered) {
    SetManifest();
    host.RunLua(R"(
        answered = {}
        rm:LoadAsset("beta", {"b"}, function() error("first callback fails") end)
        rm:LoadAsset("beta", {"b"}, function(a) answered[#answered + 1] = a[1].text end))");
    // Both requests wait on the same pack. The first callback's error has to be caught and logged
    // for the second to be reached.
    host.Step(1.0f / 60, 5);
    EXPECT_EQ(host.Eval<std::string>("table.concat(answered)"), "B");
    EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "first callback fails"));
}

TEST_F(ResourceManagerLuaTest, ArgumentFormsAndTheirErrors) {
    // Shared start of the message for calls that fit no overload.
    const std::string load = "invalid arguments to method: AppFramework.ResourceManager.LoadAsset";
    // In order: no name list, a string or nil in its place, a number as the pack, a callback that
    // is no function, types that are no table, one argument too many, and a call with "." that
    // passes no manager.
    for (const char* call : {
             "rm:LoadAsset('alpha')",
             "rm:LoadAsset('alpha', 'hero')",
             "rm:LoadAsset('alpha', nil)",
             "rm:LoadAsset(1, {'hero'})",
             "rm:LoadAsset('alpha', {'hero'}, 5)",
             "rm:LoadAsset('alpha', {'hero'}, function() end, 5)",
             "rm:LoadAsset('alpha', {'hero'}, function() end, {}, 1)",
             "AppFramework.ResourceManager.LoadAsset('alpha', {'hero'})",
         }) {
        EXPECT_NE(Error(call).find(load), std::string::npos) << call << ": " << Error(call);
    }
    EXPECT_NE(Error("rm:UnloadAssetBundleByName()").find(
                  "invalid arguments to method: AppFramework.ResourceManager.UnloadAssetBundleByName"),
              std::string::npos);
    EXPECT_NE(Error("rm:UnloadAllLoadedAssetBundles('yes')").find(
                  "invalid arguments to method: AppFramework.ResourceManager.UnloadAllLoadedAssetBundles"),
              std::string::npos);
    EXPECT_NE(Error("rm:LoadAllAssets()").find("AppFramework.ResourceManager.LoadAllAssets"), std::string::npos);
    // The forms that fit: synchronous, with a callback, with a callback and types, with no callback.
    EXPECT_EQ(host.Eval<int>("rm:LoadAsset('beta', {'b'}).n"), 1);
    host.RunLua(R"(
        forms = {}
        rm:LoadAsset('beta', {'b'}, function(a) forms[#forms + 1] = 'callback ' .. a.n end)
        rm:LoadAsset('beta', {'b'}, function(a) forms[#forms + 1] = 'typed ' .. a.n end, {b = TextAsset})
        rm:LoadAsset('beta', {'b'}, nil))");
    // The two callbacks answer within these frames. The form with a nil callback adds no line to
    // forms, yet it is counted below.
    host.Step(1.0f / 60, 4);
    EXPECT_EQ(host.Eval<std::string>("table.concat(forms, ', ')"), "callback 1, typed 1");
    // One synchronous request and the three above. No unload follows, so none is taken back.
    EXPECT_EQ(Count("beta"), 4);
}

TEST_F(ResourceManagerLuaTest, AssetTypesPickTheKindToLoad) {
    SetManifest();
    // Without a type the first entry of the name answers: the texture, added before its sprite.
    EXPECT_EQ(host.Eval<int>("rm:LoadAsset('shared', {'coin'})[1].width"), 4);
    // The type table is keyed by asset name. coin is loaded as a Sprite, while s has no entry and
    // is found by name alone. The result reads 100 pixels per unit, a texture 2 high and the text
    // S.
    EXPECT_EQ(host.Eval<std::string>(
                  "(function() local a = rm:LoadAssetWithTypes('shared', {'coin', 's'}, {coin = Sprite}) "
                  "return a[1].pixelsPerUnit .. ' ' .. a[1].texture.height .. ' ' .. a[2].text end)()"),
              "100 2 S");
    host.RunLua("typed = nil rm:LoadAsset('shared', {'coin', 'coin'}, function(a) typed = a end, {coin = Sprite})");
    host.Step(1.0f / 60, 4);
    // A name asked for twice fills two slots with the same object.
    EXPECT_TRUE(host.Eval<bool>("typed.n == 2 and typed[1].pixelsPerUnit == 100 and typed[1] == typed[2]"));
    EXPECT_NE(Error("rm:LoadAssetWithTypes('shared', {'coin'}, {coin = 5})")
                  .find("the asset type given for 'coin' is not an engine asset class (got number)"),
              std::string::npos);
    // SceneObject is an engine class but not one that can be loaded as an asset, so it is refused
    // by name, where the number above is refused by its Lua type.
    EXPECT_NE(Error("rm:LoadAssetWithTypes('shared', {'coin'}, {coin = SceneObject})").find("(got SceneObject)"),
              std::string::npos);
}

TEST_F(ResourceManagerLuaTest, StaticMembers) {
    // The file name is cut at its first dot, so hero.prefab asks for hero.
    EXPECT_EQ(host.Eval<std::string>("AppFramework.ResourceManager.StaticLoadAsset('alpha', 'hero.prefab').text"), "A");
    EXPECT_EQ(host.Eval<std::string>("AppFramework.ResourceManager.StaticLoadAsset('alpha', 'Hero').text"), "A");
    EXPECT_TRUE(host.Eval<bool>("AppFramework.ResourceManager.StaticLoadAsset('ghost', nil) == nil"));
    EXPECT_EQ(host.Eval<int>("AppFramework.ResourceManager.StaticLoadAllAssets('alpha').n"), 2);
    // Passing false unloads the pack but leaves its assets alive, so from here on only the
    // script's reference keeps this one in use.
    host.RunLua("kept = rm:LoadAsset('beta', {'b'})[1] rm:UnloadAssetBundleByName('beta', false)");
    // The Ref observes the asset without keeping it alive: Get returns null once the asset is
    // destroyed.
    engine::Ref<engine::TextAsset> kept(host.Eval<engine::TextAsset*>("kept"));
    host.RunLua("AppFramework.ResourceManager.UnloadUnusedAssets()");
    EXPECT_EQ(host.Eval<std::string>("kept.text"), "B") << "an asset a script holds is in use";
    host.RunLua("kept = nil");
    // The first collection releases the handles the C++ side let go of, the second their values.
    AppFramework::LuaManager::Instanse->LuaGC();
    AppFramework::LuaManager::Instanse->LuaGC();
    host.RunLua("AppFramework.ResourceManager.UnloadUnusedAssets()");
    EXPECT_EQ(kept.Get(), nullptr) << "once no script holds it, it goes";
}

TEST_F(ResourceManagerLuaTest, FunctionHandlesGetTheAssetsAsSeparateArgumentsAndAreReleased) {
    SetManifest();
    auto function = host.RunLua(R"(
        return function(...) got = {n = select('#', ...), ...} end)")[0].As<lua::Function>();
    // A function handle gets one argument per name, not a table. "none" arrives as a nil in the
    // middle, which select('#', ...) still counts, so n is 3.
    manager->LoadAsset("alpha", {"hero", "none", "b"}, function);
    host.Step(1.0f / 60, 5);
    EXPECT_EQ(host.Eval<std::string>("got.n .. ' ' .. got[1].text .. ' ' .. tostring(got[2]) .. ' ' .. got[3].text"),
              "3 A nil alpha b");
    EXPECT_FALSE(function.IsSet()) << "the handle is released after its call";

    // With both callbacks, the native one runs first.
    auto second = host.RunLua("return function(a) seq = seq .. ' lua ' .. a.text end")[0].As<lua::Function>();
    // The native callback sets seq and the Lua function appends to it. In the opposite order, the
    // native assignment would wipe out whatever the Lua side had written.
    manager->LoadAssetAsync("Res/alpha", {"hero"}, [&](const ResourceManager::Assets&) { host.RunLua("seq = 'native'"); },
                            {}, second);
    host.Step(1.0f / 60, 5);
    EXPECT_EQ(host.Eval<std::string>("seq"), "native lua A");

    // A function whose state has closed is neither called nor touched; the native callback still runs.
    auto late = host.RunLua("return function() error('must not run') end")[0].As<lua::Function>();
    bool native = false;
    manager->LoadAssetAsync("Res/alpha", {"hero"}, [&](const ResourceManager::Assets&) { native = true; }, {}, late);
    // Closed while the request is pending, so the answer arrives when the handle's Lua state no
    // longer exists.
    AppFramework::LuaManager::Instanse->Close();
    host.Step(1.0f / 60, 5);
    EXPECT_TRUE(native);
    EXPECT_FALSE(host.Console().Contains(LogLevel::Error, "must not run"));
}

}  // namespace
}  // namespace resource_tests
