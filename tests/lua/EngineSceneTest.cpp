// Scenes, cameras, renderers, UI rects, particles, and the engine API in a hosted game.
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/StandardFrameHooks.h"
#include "src/AppFramework/LuaManager.h"
#include "tests/lua/EngineFixture.h"
#include "tests/support/TestHost.h"

namespace enginetest {
namespace {

// Runs Lua chunks against a live engine world and checks what scripts see of scenes, cameras,
// renderers, UI rects and particles. The fixture registers the render components, installs the
// frame hooks and writes two scene files, so a test can load a scene by name. Globals set by one
// Run stay in the Lua state for later Eval calls, while Step advances frames for work that
// finishes over time, such as an async load. The last test uses a TestHost instead of the fixture:
// it writes a Main script, starts Lua and runs that script through the Lua manager.
class EngineSceneTest : public EngineTest {
protected:
    // The render components are registered before a scene is loaded because Level.json names
    // Camera and SpriteRenderer by their type strings. This body runs after the scenes member is
    // built, so the scene files appear later than the manager.
    EngineSceneTest() {
        engine::RegisterRenderComponents();
        engine::InstallStandardFrameHooks(world);
        game.Write("scenes/Level.json", R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera"}]},
            {"name": "Hero", "components": [{"type": "SpriteRenderer"}, {"type": "Probe"}],
             "children": [{"name": "Hat"}]}]})");
        game.Write("scenes/Extra.json", R"({"objects": [{"name": "Bonus"}]})");
    }
    engine::SceneManager scenes{world};
};

TEST_F(EngineSceneTest, ScriptsLoadScenesAndFindWhatTheyHold) {
    Run(R"(
        events = {}
        SceneManager.AddSceneLoaded(function(scene, mode) events[#events + 1] = scene.name .. " " .. mode end)
        level = SceneManager.LoadScene("Level")
    )");
    EXPECT_TRUE(Eval<bool>("level.name == 'Level' and level:IsValid() and level.isLoaded"));
    EXPECT_TRUE(Eval<bool>("SceneManager.GetActiveScene():Equals(level) and SceneManager.sceneCount == 1"));
    // Cam and Hero are the two roots. Hat is Hero's child, so it is not counted here and is
    // reached by the path 'Hero/Hat'.
    EXPECT_EQ(Eval<int>("#level:GetRootObjects()"), 2);
    EXPECT_TRUE(Eval<bool>("SceneObject.Find('Hero/Hat') ~= nil and SceneObject.Find('Hero'):GetComponent('Probe') ~= nil"));

    Run(R"(
        op = SceneManager.LoadSceneAsync("Extra", LoadSceneMode.Additive)
        startedDone = op.isDone
    )");
    // startedDone was copied in the chunk that began the load, before a frame could run. Reading
    // op.isDone here would work too, but not after the steps below.
    EXPECT_FALSE(Eval<bool>("startedDone"));
    Step(0.1f, 3);
    EXPECT_TRUE(Eval<bool>("op.isDone and not op.failed and op.scene.name == 'Extra' and SceneManager.sceneCount == 2"));
    // The handler was added before the first load, so it saw both. The number is the load mode as
    // Lua gets it: 0 for the plain load, 1 for the additive one.
    EXPECT_EQ(Eval<std::vector<std::string>>("events"), (std::vector<std::string>{"Level 0", "Extra 1"}));
    EXPECT_TRUE(Eval<bool>("not SceneManager.GetSceneByName('Nope'):IsValid()"));
    EXPECT_NE(ErrorOf("SceneManager.LoadScene('Nope')"), "");

    Run("copy = Object.Instantiate(SceneObject.Find('Hero'))");
    EXPECT_TRUE(Eval<bool>("copy.name == 'Hero(Clone)' and copy.transform:Find('Hat') ~= nil"));
    // Instantiating a component copies the object that holds it and returns the copy's component,
    // hence the clone's name.
    EXPECT_TRUE(Eval<bool>("Object.Instantiate(SceneObject.Find('Hero'):GetComponent('Probe')).sceneObject.name == 'Hero(Clone)'"));
}

TEST_F(EngineSceneTest, CamerasRenderersAndUiPiecesFromScripts) {
    scenes.LoadScene("Level");
    Run(R"(
        cam = Camera.main
        cam.orthographic = true
        cam.orthographicSize = 2
        centre = cam:WorldToViewportPoint(Vector3.New(0, 0, 0))
        hero = SceneObject.Find("Hero")
        renderer = hero:GetComponent(SpriteRenderer)
        renderer.color = Color.New(1, 0, 0, 1)
        renderer.sortingOrder = 3
    )");
    EXPECT_TRUE(Eval<bool>("rawequal(cam, SceneObject.Find('Cam'):GetComponent('Camera')) and tostring(cam) == 'Cam (Camera)'"));
    EXPECT_NEAR(Eval<double>("centre.x"), 0.5, 1e-5);
    // The camera stands at z = -10 and the point at the origin, so the depth is 10 and x falls in
    // the middle of the view.
    EXPECT_NEAR(Eval<double>("centre.z"), 10, 1e-4);
    EXPECT_TRUE(Eval<bool>("cam.clearFlags == CameraClearFlags.Skybox and Camera.allCamerasCount == 1"));
    Step(1.0f / 60);
    EXPECT_TRUE(Eval<bool>("renderer.isVisible and renderer.sortingOrder == 3 and renderer.color == Color.red"));

    Run(R"(
        ui = SceneObject.New("UI")
        canvas = ui:AddComponent("Canvas")
        rect = ui:GetComponent(RectTransform)
        rect.sizeDelta = Vector2.New(200, 100)
        sparks = SceneObject.New("Sparks"):AddComponent("ParticleSystem")
        sparks.emissionRate = 0
        sparks:Emit(5)
    )");
    EXPECT_TRUE(Eval<bool>("canvas.renderMode == RenderMode.ScreenSpaceOverlay and canvas.isRootCanvas"));
    EXPECT_TRUE(Eval<bool>("rect.rect.width == 200 and #rect:GetWorldCorners() == 4"));
    // The emission rate was set to 0 before Emit, so the five particles come from that call alone.
    EXPECT_EQ(Eval<int>("sparks.particleCount"), 5);
    EXPECT_TRUE(Eval<bool>("sparks.isPlaying and sparks.emissionRate == 0"));
    EXPECT_TRUE(Eval<bool>("getmetatable(Input.acceleration) == Vector3"));
}

// The engine API as a game's Main script uses it, through the Lua host.
TEST(EngineHostedTest, AGameScriptUsesTheEngineThroughTheLuaHost) {
    testsupport::TestHost host;
    host.WriteScript("Main", R"(
        frames = 0
        local spinner = SceneObject.New("Spinner")
        FrameEvents.Update:Add(function(dt)
            frames = frames + 1
            spinner.transform:Rotate(0, 90 * dt, 0)
        end)
        StoredSettings.SetInt("launches", StoredSettings.GetInt("launches", 0) + 1)
        Console.Log("main started on", Application.platform == RuntimePlatform.Android and "Android" or "other")
        return spinner
    )");
    host.StartLua();
    AppFramework::LuaManager::Instanse->DoFile("Main");
    host.Step(0.5f, 2);
    EXPECT_EQ(host.Eval<int>("frames"), 2);
    // Update turns the spinner by 90 * 0.5 = 45 degrees a frame, which makes 90 after two frames.
    EXPECT_NEAR(host.Eval<double>("SceneObject.Find('Spinner').transform.eulerAngles.y"), 90, 1e-3);
    EXPECT_EQ(host.Eval<int>("StoredSettings.GetInt('launches')"), 1);
    EXPECT_TRUE(host.Console().Contains(engine::LogLevel::Info, "main started on Android"));
    EXPECT_EQ(host.Eval<std::string>("tostring(SceneObject.Find('GameManager'):GetComponent('LuaManager'))"),
              "GameManager (AppFramework.LuaManager)");
    // rawequal bypasses __eq, so lookup by class and the static field must give the very same Lua
    // value.
    EXPECT_TRUE(host.Eval<bool>("rawequal(SceneObject.Find('GameManager'):GetComponent(AppFramework.LuaManager),"
                                " AppFramework.LuaManager.Instanse)"));
}

}  // namespace
}  // namespace enginetest
