/*
 * Checks GameManager's three jobs: keeping the screen awake, starting Lua and running the Main
 * script once resources are ready, and saving screenshots for scripts. A capture is asked for in
 * one frame and finished in later ones, so these tests call CaptureScreen, step the world and only
 * then look at the file, the callback and the log. Whatever the outcome, the Lua callback handle
 * must end up released. Screen settings outlive a test and are reset after each one.
 */
#include "src/AppFramework/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/assets/ImageCodec.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/assets/Texture2D.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LuaManager.h"
#include "tests/support/TestHost.h"

using AppFramework::GameManager;
using AppFramework::LuaManager;
using engine::LogLevel;

namespace {

class GameManagerTest : public testing::Test {
protected:
    // The screen state is static and would otherwise carry the sleep timeout and the 32 x 16
    // resolution into the next test.
    void TearDown() override { engine::Screen::Reset(); }

    testsupport::TestHost host;
};

TEST_F(GameManagerTest, CreationKeepsTheScreenAwake) {
    // Starting from a known setting ties the -1 read below to the creation of the component.
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
    auto* manager = host.GameManager().AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instanse.Get(), manager);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
}

TEST_F(GameManagerTest, OnResourceInitedStartsTheHostAndRunsMain) {
    // Main is looked up in the debug Lua folder, so this must point at the folder WriteScript
    // fills before OnResourceInited runs.
    AppFramework::AppConst::DebugLuaDir = host.ScriptFolder();
    // The script records whether FrameEvents exists at the moment Main runs, which is how the test
    // sees the order of start and Main.
    host.WriteScript("Main", "started = (FrameEvents ~= nil); print_from_main = 'ran'");
    host.AddLuaHost();
    host.GameManager().AddComponent<GameManager>();
    host.RunLua("AppFramework.GameManager.Instanse:OnResourceInited()");
    EXPECT_EQ(host.Eval<std::string>("print_from_main"), "ran");
    EXPECT_TRUE(host.Eval<bool>("started"));  // the state was started before Main ran
}

TEST_F(GameManagerTest, DestructionClosesTheHostAndSaysSo) {
    host.AddLuaHost();
    auto* manager = host.GameManager().AddComponent<GameManager>();
    // Destroying the manager closes the Lua state but leaves the LuaManager component in place:
    // Instanse stays set while GetState turns null.
    host.World().DestroyImmediate(manager);
    ASSERT_NE(LuaManager::Instanse.Get(), nullptr);
    EXPECT_EQ(LuaManager::Instanse->GetState(), nullptr);
    EXPECT_TRUE(host.Console().Contains(LogLevel::Info, "~GameManager was destroyed"));
    EXPECT_EQ(GameManager::Instanse.Get(), nullptr);
}

TEST_F(GameManagerTest, DestructionAfterTheLuaHostIsGoneStillLogs) {
    LuaManager& lua = host.AddLuaHost();
    auto* manager = host.GameManager().AddComponent<GameManager>();
    // With the Lua host destroyed first, the manager finds no LuaManager to close. It must still
    // log its message and raise no error.
    host.World().DestroyImmediate(&lua);
    host.World().DestroyImmediate(manager);
    EXPECT_TRUE(host.Console().Contains(LogLevel::Info, "~GameManager was destroyed"));
    EXPECT_TRUE(host.Console().Texts(LogLevel::Error).empty());
}

// A red screen of 32 x 16 pixels that scripts capture through the game manager.
class CaptureScreenTest : public GameManagerTest {
protected:
    // The camera clears to plain red and nothing else is put in the scene, so a pixel's colour
    // tells which frame was captured. The base class has built the host, and the folder member is
    // set, before this body runs.
    CaptureScreenTest() {
        engine::Screen::SetResolution(32, 16);
        engine::RenderSystem::Install(host.World());
        camera = host.World().CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({1, 0, 0, 1});
        host.StartLua();
        host.GameManager().AddComponent<GameManager>();
        // The scripts share two globals: done counts callback runs, and folder ends in a slash so
        // that a file name can be appended directly.
        host.RunLua("done = 0; folder = '" + folder.string() + "/'");
    }

    // Reads the whole file as bytes. A file that does not exist gives an empty vector, which then
    // fails the format checks instead of throwing.
    std::vector<std::uint8_t> Bytes(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::Camera* camera = nullptr;
    const std::filesystem::path folder = host.PersistentPath();
};

TEST_F(CaptureScreenTest, TheExtensionChoosesTheFormat) {
    struct Case {
        const char* name;
        bool jpeg;
    };
    // Only ".jpg", in either case, selects JPEG. ".jpeg", ".png" and a name without an extension
    // all give PNG.
    for (const Case& c : {Case{"shot.JPG", true}, Case{"shot.jpg", true}, Case{"shot.jpeg", false},
                          Case{"shot.png", false}, Case{"shot", false}}) {
        SCOPED_TRACE(c.name);
        host.RunLua(std::string("AppFramework.GameManager.Instanse:CaptureScreen(folder .. '") + c.name +
                    "', function() done = done + 1 end)");
        // Read after the request and before any step, so the later before + 1 shows that the
        // callback runs while frames advance, not inside CaptureScreen.
        const int before = host.Eval<int>("done");
        host.Step(1.0f / 60, 2);
        EXPECT_EQ(host.Eval<int>("done"), before + 1);
        const std::vector<std::uint8_t> bytes = Bytes(c.name);
        EXPECT_EQ(engine::ImageCodec::IsJpeg(bytes), c.jpeg);
        EXPECT_EQ(engine::ImageCodec::IsPng(bytes), !c.jpeg);
    }
}

TEST_F(CaptureScreenTest, TheCaptureShowsTheFrameItWasAskedIn) {
    // The file already exists, so the capture has to replace it. The temporary stream closes at
    // the end of this statement, before the capture starts.
    std::ofstream(folder / "frame.png") << "an older file";
    host.RunLua("AppFramework.GameManager.Instanse:CaptureScreen(folder .. 'frame.png')");  // no callback
    // This step renders the red frame. The camera turns blue only afterwards, so a capture taken
    // one frame late would fail the pixel checks.
    host.Step();
    camera->SetBackgroundColor({0, 0, 1, 1});  // the next frame is blue
    host.Step(1.0f / 60, 2);
    engine::Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(Bytes("frame.png")));
    EXPECT_EQ(shot.width(), 32);
    EXPECT_EQ(shot.height(), 16);
    // Opposite corners of the 32 x 16 image, (0, 0) and (31, 15), are both red: the clear colour
    // {1, 0, 0, 1} becomes 255, 0, 0, 255.
    EXPECT_EQ(shot.GetPixel32(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot.GetPixel32(31, 15), (engine::Color32{255, 0, 0, 255}));
}

TEST_F(CaptureScreenTest, AFileErrorIsLoggedAndTheHandleStillDisposed) {
    // The test keeps its own handle to the callback, so that IsSet can show afterwards whether the
    // manager released it.
    lua::Function callback = host.RunLua("return function() done = done + 1 end").front().As<lua::Function>();
    GameManager::Instanse->CaptureScreen(host.PersistentPath() + "/no/such/folder/shot.png", callback);
    host.Step(1.0f / 60, 3);
    // The callback reports success only. When the file cannot be written it is not called, yet it
    // is still released and the failure goes to the log.
    EXPECT_EQ(host.Eval<int>("done"), 0);
    EXPECT_FALSE(callback.IsSet());
    EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "CaptureScreen: cannot write"));
}

TEST_F(CaptureScreenTest, ARaisingCallbackIsReportedAndItsHandleDisposed) {
    lua::Function callback = host.RunLua("return function() error('capture callback broke') end").front().As<lua::Function>();
    GameManager::Instanse->CaptureScreen(host.PersistentPath() + "/shot.png", callback);
    // The script error surfaces while the world steps. It must end up in the log and not escape
    // from Step, or the test would stop here.
    host.Step(1.0f / 60, 3);
    EXPECT_FALSE(callback.IsSet());
    EXPECT_TRUE(host.Console().Contains(LogLevel::Error, "capture callback broke"));
    // The manager goes on working.
    host.RunLua("AppFramework.GameManager.Instanse:CaptureScreen(folder .. 'again.png', function() done = 1 end)");
    host.Step(1.0f / 60, 2);
    EXPECT_EQ(host.Eval<int>("done"), 1);
}

TEST_F(CaptureScreenTest, APathOutsideTheRunsFoldersIsRefused) {
    host.Game().Write("shot.png", "the game's own file");
    lua::Function callback = host.RunLua("return function() done = 1 end").front().As<lua::Function>();
    try {
        // The refusal is thrown straight from the call, before a frame passes, unlike the write
        // error above, which is only logged.
        GameManager::Instanse->CaptureScreen(host.Game().str() + "/shot.png", callback);
        ADD_FAILURE() << "a shot into the game folder was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("refusing to delete '" + host.Game().str() + "/shot.png'"),
                  std::string::npos) << error.what();
    }
    // Stepping on shows that no capture was left pending: the callback is released without having
    // run and the existing file keeps its contents.
    host.Step(1.0f / 60, 3);
    EXPECT_FALSE(callback.IsSet());
    EXPECT_EQ(host.Eval<int>("done"), 0);
    std::ifstream kept(host.Game().path() / "shot.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the game's own file");
}

}  // namespace
