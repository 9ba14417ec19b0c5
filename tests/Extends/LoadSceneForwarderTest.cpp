// Scene loads through scene objects, at once and in the background, through Lua.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/scene/SceneManager.h"
#include "src/Extends/LoadSceneExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::SceneObject;
using extendstest::ForwarderFixture;

// Tests start from a world whose game folder holds the scenes Level and Menu, with one root object
// apiece, so finding LevelRoot or MenuRoot tells which of them is loaded. Scripts start the loads
// through an object, and host.Step() runs the frames that background loads need.
class LoadSceneForwarder : public ForwarderFixture {
protected:
    // Objects that the base fixture has already put in the world are marked as kept before a test
    // loads anything; a single load would otherwise take them away.
    LoadSceneForwarder() : scenes(host.World()) {
        for (SceneObject* root : host.World().GetRootObjects()) host.World().DontDestroyOnLoad(*root);
        host.Game().Write("scenes/Level.json", R"({"objects": [{"name": "LevelRoot"}]})");
        host.Game().Write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot"}]})");
    }

    // A kept object, so single loads leave it.
    SceneObject& Keeper() {
        SceneObject& keeper = Object("keeper");
        host.World().DontDestroyOnLoad(keeper);
        return keeper;
    }

    engine::SceneManager scenes;
};

TEST_F(LoadSceneForwarder, ABackgroundLoadCallsItsFunctionOnceWhenDone) {
    SceneObject& keeper = Keeper();
    host.RunLua(R"(
        operation = keeper:LoadSceneAsync("Level", function(...)
            log("loaded:" .. select("#", ...) .. ":" .. tostring(operation.isDone))
        end, 1)
        progress = {operation.progress}
    )");
    ASSERT_NE(keeper.GetComponent<Extends::LoadSceneExt>(), nullptr);
    std::string calls;
    // progress starts with 0 from the chunk above and gains one entry per step, so three entries
    // mean the load finished on the second step. The cap of six frames turns a load that never
    // ends into a failed expectation.
    for (int frame = 0; frame < 6 && calls.empty(); ++frame) {
        host.Step();
        host.RunLua("progress[#progress + 1] = operation.progress");
        calls = Log();
    }
    EXPECT_EQ(calls, "loaded:0:true");
    EXPECT_TRUE(host.Eval<bool>("#progress == 3 and progress[1] == 0 and progress[2] > 0 and progress[2] < 1 and "
                                "progress[3] == 1"));
    // Log() empties the list it reads, so an empty log after three more steps shows that the
    // function ran once.
    host.Step(1.0f / 60, 3);
    EXPECT_EQ(Log(), "");
    EXPECT_NE(host.World().Find("LevelRoot"), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadSceneForwarder, ANilFunctionLoadsAndCallsNothing) {
    Keeper();
    host.RunLua(R"(operation = keeper:LoadSceneAsync("Level", nil))");
    host.Step(1.0f / 60, 5);
    EXPECT_TRUE(host.Eval<bool>("operation.isDone"));
    EXPECT_NE(host.World().Find("LevelRoot"), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadSceneForwarder, OverlappingLoadsOnOneObjectFinishWithTheLastOne) {
    Keeper();
    host.RunLua(R"(
        first = keeper:LoadSceneAsync("Level", function() log("first:" .. tostring(second.isDone)) end, 1)
        second = keeper:LoadSceneAsync("Menu", function() log("second:" .. tostring(second.isDone)) end, 1)
    )");
    host.Step(1.0f / 60, 10);
    // Both functions see second.isDone as true, so the first load's function waits for the later
    // load too. Sorting keeps the order of the two calls out of the expectation.
    host.RunLua("table.sort(calls)");
    EXPECT_EQ(Log(), "first:true second:true");
}

TEST_F(LoadSceneForwarder, ASingleLoadReplacingTheCallersSceneNeverCallsBack) {
    scenes.LoadScene("Menu", engine::LoadSceneMode::Additive);
    SetGlobal("menuRoot", host.World().Find("MenuRoot"));
    // MenuRoot is not kept, and a call without a mode loads as single: the load destroys the
    // object it was started from, and the pending function goes with it.
    host.RunLua(R"(menuRoot:LoadSceneAsync("Level", function() log("called") end))");
    host.Step(1.0f / 60, 6);
    EXPECT_NE(host.World().Find("LevelRoot"), nullptr);
    EXPECT_EQ(host.World().Find("MenuRoot"), nullptr);
    EXPECT_EQ(Log(), "");
}

TEST_F(LoadSceneForwarder, LoadSceneFormsByModeAndParameters) {
    Keeper();
    host.RunLua(R"(keeper:LoadScene("Menu"))");
    EXPECT_NE(host.World().Find("MenuRoot"), nullptr);
    host.RunLua(R"(keeper:LoadScene("Level", 1))");
    EXPECT_NE(host.World().Find("MenuRoot"), nullptr);
    EXPECT_NE(host.World().Find("LevelRoot"), nullptr);
    host.RunLua(R"(keeper:LoadScene("Menu", LoadSceneParameters.New(0)))");
    EXPECT_NE(host.World().Find("MenuRoot"), nullptr);
    EXPECT_EQ(host.World().Find("LevelRoot"), nullptr);

    host.RunLua(R"(keeper:LoadSceneAsync("Level", function() log("additive") end, LoadSceneParameters.New(1)))");
    host.Step(1.0f / 60, 6);
    EXPECT_EQ(Log(), "additive");
    EXPECT_NE(host.World().Find("MenuRoot"), nullptr);
    EXPECT_EQ(scenes.sceneCount(), 2);
}

TEST_F(LoadSceneForwarder, AnUnknownSceneFailsInEachForm) {
    Keeper();
    auto error = host.Eval<std::string>(R"(select(2, pcall(function() keeper:LoadScene("Nowhere") end)))");
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;

    EXPECT_TRUE(host.Eval<bool>(R"(keeper:LoadSceneAsync("Nowhere", function() log("called") end) == nil)"));
    // Drops what the call itself reported, so the one error counted below comes from the steps
    // after it.
    Errors();
    host.Step(1.0f / 60, 3);
    EXPECT_EQ(Log(), "");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no load operation for scene 'Nowhere'"), std::string::npos) << errors[0];
}

}  // namespace
