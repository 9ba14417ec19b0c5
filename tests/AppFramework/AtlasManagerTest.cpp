// AtlasManager answering the engine's atlas requests through a Lua function, in a game whose
// pack "ui" (built by the pack tool) holds the atlas "ui" with the sprite "pair".
#include "src/AppFramework/AtlasManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/atlases/AtlasRegistry.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/Util.h"
#include "src/tools/PackTool.h"
#include "tests/support/PackagedGame.h"
#include "tests/support/TestHost.h"

namespace {

using AppFramework::AtlasManager;
using engine::AtlasRegistry;
using engine::LogLevel;

// Runs against a really packed and installed game, so a handler can load its atlas through
// ResourceManager just as a game script would.
class AtlasManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // A local is enough for the source tree: it is read only by the Run call below, and
        // everything after that works on the packed output.
        testsupport::TempFolder src;
        src.Write("pack.json", "{}");
        src.Write("config.json", R"({"main_version": 1})");
        src.Write("lua/Main.lua", "return 1");
        auto png = engine::Texture2D(2, 1).EncodeToPNG();
        src.Write("res/ui/pair.png", std::string(png.begin(), png.end()));
        // The atlas lists its sprites by file name without extension, so "pair" is the pair.png
        // written above. Both lie in the pack folder "ui", which gets the logical name
        // "res/ui.vostrid.bytes".
        src.Write("res/ui/ui.atlas.json", R"({"sprites": ["pair"]})");
        tools::PackTool::Run(src.path(), host.Game().path() / "StreamingAssets");
        testsupport::InstallPackaged(host.Game().path() / "StreamingAssets", AppFramework::Util::DataPath());
        host.StartLua();
        host.GameManager().AddComponent<AppFramework::ResourceManager>();
        // The handler bodies in AnswersRequests reach the resource manager through this Lua
        // global, so it has to exist before they run.
        host.RunLua("rm = AppFramework.ResourceManager.Instanse");
        manager = host.GameManager().AddComponent<AtlasManager>();
    }
    void TearDown() override {
        // Bundles and asset operations are static engine state. They are unloaded and then polled
        // until none is active, so that no load started here runs on into the next test.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::AssetBundle::DestroyUnusedAssets();
        while (engine::AssetOperation::ActiveCount() > 0) engine::AssetOperation::PollAll();
    }

    // Wraps a body into a Lua function of the tag that also counts its calls in the global
    // "calls". The count starts from nil, hence the "or 0"; tests that read it set it to 0 first.
    lua::Function Handler(const std::string& body) {
        return host.RunLua("return function(tag) calls = (calls or 0) + 1 " + body + " end").at(0).As<lua::Function>();
    }

    // Asks the manager directly: whether deliver ran, with an atlas or not, or the exception's text.
    struct Answer {
        bool delivered = false;
        bool withAtlas = false;
        std::string error;
    };
    // The callback writes into a local by reference, so the manager has to answer before
    // OnAtlasRequested returns. An exception becomes text, which lets the callers check failures
    // and answers alike.
    Answer Ask(const std::string& tag) {
        Answer answer;
        try {
            manager->OnAtlasRequested(tag, [&](const std::shared_ptr<engine::SpriteAtlas>& atlas) {
                answer.delivered = true;
                answer.withAtlas = atlas != nullptr;
            });
        } catch (const std::exception& error) {
            answer.error = error.what();
        }
        return answer;
    }

    testsupport::TestHost host;
    AtlasManager* manager = nullptr;
};

TEST_F(AtlasManagerTest, AnswersRequests) {
    // "delivered" and "bound" differ for a handler that returns nil: deliver still runs, with a
    // null atlas, and nothing gets bound.
    struct Case {
        const char* name;
        const char* body;  // nullptr: no handler
        bool closeState;
        bool delivered, bound;
        const char* consoleError;  // a fragment of the error line the request leaves, or nullptr
    };
    // The order matters, as all cases share one manager and one Lua state. "no handler" must come
    // first because a handler, once set, stays for the later cases, and "state closed" must come
    // last because no Lua function can be made after it.
    const Case cases[] = {
        {"no handler", nullptr, false, false, false, nullptr},
        {"atlas from a pack", "return rm:LoadAsset(tag, {tag})[1]", false, true, true, nullptr},
        {"nil", "return nil", false, true, false, nullptr},
        {"a string", "return 'ui'", false, false, false, "SpriteAtlas expected, got string"},
        {"raises", "error('no atlas here')", false, false, false, "no atlas here"},
        {"state closed", "return rm:LoadAsset(tag, {tag})[1]", true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A binding left by the case before would otherwise pass for this one's result.
        AtlasRegistry::Unbind("ui");
        host.Console().Clear();
        if (c.body) manager->SetAtlasHandler(Handler(c.body));
        // The handler is set first and the state closed under it, so the manager holds a handle
        // into a closed state. The request must then go unanswered without an error.
        if (c.closeState) host.GameManager().GetComponent<AppFramework::LuaManager>()->Close();

        const Answer direct = Ask("ui");
        EXPECT_EQ(direct.delivered, c.delivered);
        EXPECT_EQ(direct.error.empty(), c.consoleError == nullptr) << direct.error;
        AtlasRegistry::Unbind("ui");
        // The second route goes through the registry, as the engine's own requests do. A failure
        // that Ask sees as an exception must end here as an error line in the console and not
        // reach the caller.
        AtlasRegistry::Request("ui");
        EXPECT_EQ(AtlasRegistry::BoundAtlas("ui") != nullptr, c.bound);
        if (c.consoleError) {
            EXPECT_NE(direct.error.find(c.consoleError), std::string::npos) << direct.error;
            EXPECT_TRUE(host.Console().Contains(LogLevel::Error, c.consoleError));
        } else {
            EXPECT_TRUE(host.Console().Texts(LogLevel::Error).empty());
        }
    }
}

// Destroying the manager must clear Instanse and end its subscription, or the registry would go on
// calling a dead object. The handler returns nil so that "ui" stays unbound and the second request
// asks again: two requests, two calls.
TEST_F(AtlasManagerTest, RecreatedManagerAnswersOnce) {
    manager->SetAtlasHandler(Handler("return nil"));
    host.World().DestroyImmediate(manager);
    EXPECT_EQ(AtlasManager::Instanse.Get(), nullptr);
    EXPECT_EQ(AtlasRegistry::SubscriberCount(), 0u);

    manager = host.GameManager().AddComponent<AtlasManager>();
    EXPECT_EQ(AtlasManager::Instanse.Get(), manager);
    manager->SetAtlasHandler(Handler("return nil"));
    host.RunLua("calls = 0");
    AtlasRegistry::Request("ui");
    AtlasRegistry::Request("ui");
    EXPECT_EQ(host.Eval<int>("calls"), 2);

    // A second manager records itself; both answer.
    auto* second = host.World().CreateObject("atlases")->AddComponent<AtlasManager>();
    EXPECT_EQ(AtlasManager::Instanse.Get(), second);
}

TEST_F(AtlasManagerTest, ReplacedHandlerIsFreed) {
    // The table holds its values weakly, so seen.first turns nil once nothing else refers to the
    // function. That makes a reference kept by the manager visible.
    host.RunLua("seen = setmetatable({}, {__mode = 'v'})");
    lua::Function first = host.RunLua("seen.first = function() return nil end return seen.first").at(0).As<lua::Function>();
    manager->SetAtlasHandler(first);
    // The test's own handle counts as a reference too and has to go before the collection.
    first = {};
    manager->SetAtlasHandler(Handler("return nil"));
    host.Step();
    host.RunLua("collectgarbage() collectgarbage()");
    EXPECT_TRUE(host.Eval<bool>("seen.first == nil"));

    // Setting the handle it holds keeps it answering.
    lua::Function same = manager->atlasHandler();
    manager->SetAtlasHandler(same);
    manager->SetAtlasHandler(manager->atlasHandler());
    host.RunLua("calls = 0");
    EXPECT_TRUE(Ask("ui").delivered);
    EXPECT_EQ(host.Eval<int>("calls"), 1);
}

// Runs 500 failures of each kind, a wrong return type and a raised error. A single slot left
// behind per failure would put the top 1000 higher at the end, too much to overlook.
TEST_F(AtlasManagerTest, FailuresLeaveTheStackAsItWas) {
    lua_State* L = host.GameManager().GetComponent<AppFramework::LuaManager>()->GetState()->LuaState();
    const int top = lua_gettop(L);
    for (const char* body : {"return 'ui'", "error('no')"}) {
        manager->SetAtlasHandler(Handler(body));
        for (int i = 0; i < 500; ++i) EXPECT_FALSE(Ask("ui").error.empty());
    }
    EXPECT_EQ(lua_gettop(L), top);
}

// Having no handler is a normal state and not an error: deliver is not called, and nothing is
// thrown.
TEST_F(AtlasManagerTest, RequestBeforeAnyHandlerIsIgnored) {
    EXPECT_FALSE(manager->atlasHandler().IsSet());
    const Answer answer = Ask("ui");
    EXPECT_FALSE(answer.delivered);
    EXPECT_TRUE(answer.error.empty());
}

}  // namespace
