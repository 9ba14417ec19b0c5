#pragma once
// A game as a script sees it: a fresh current World holding an active "GameManager" object, the
// application's folders inside a temporary game folder, the framework settings at their start
// values, the engine host installed, console lines recorded, and frames stepped with exact times;
// each frame polls the web requests, processes pointer input and steps the tweens, and each fixed
// step runs the physics, as the program's frame loop does.
// Everything it changed is put back on destruction.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/lua/Value.h"
#include "tests/support/TempFolder.h"

namespace AppFramework {
class LuaManager;
}

namespace testsupport {

class TestHost {
public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    engine::World& World() { return *world_; }
    // The active object named "GameManager" that the first scene carries.
    engine::SceneObject& GameManager() { return *gameManager_; }
    // The game folder: the application data folder (Application::dataPath).
    const TempFolder& Game() const { return game_; }
    // Application::persistentDataPath, a folder beside the game folder.
    std::string PersistentPath() const;
    engine::ConsoleRecorder& Console() { return console_; }
    // The world's event system, over the interface graphics: feed it pointer actions for the
    // frames to come (Time.frameCount numbers them; the next Step runs frame frameCount + 1).
    engine::EventSystem& Events() { return engine::EventSystem::Of(*world_); }

    // HTTPS requests trust this PEM file's certificates (a TestCa's) besides the system's store,
    // as `gamehost run --ca-file` sets it; the destructor puts the system's store back alone.
    void TrustCaFile(const std::string& path);

    // Runs `frames` frames of `seconds` each.
    void Step(float seconds = 1.0f / 60, int frames = 1);

    // The debug script folder (game folder + "/GameRes/lua/"), as setAppConfig sets it.
    std::string ScriptFolder() const;
    // Writes a script under the debug script folder: WriteScript("ui/main", "return 1").
    void WriteScript(const std::string& name, const std::string& source) const;

    // A Lua host on the "GameManager" object, as start-up makes it: a binder when none exists,
    // then a LuaManager. StartLua also runs InitStart, with the debug folder set when it is not.
    AppFramework::LuaManager& AddLuaHost();
    AppFramework::LuaManager& StartLua();
    // Runs a chunk in the host's state (std::logic_error without one) and returns its results.
    std::vector<lua::Value> RunLua(const std::string& chunk);
    // The first result of `return <expression>`.
    template <class T>
    T Eval(const std::string& expression) {
        auto results = RunLua("return " + expression);
        return results.empty() ? lua::Value().As<T>() : results.front().As<T>();
    }

private:
    engine::ConsoleRecorder console_;  // first in, last out: the world's shutdown still logs
    TempFolder game_;
    TempFolder persistent_;
    std::unique_ptr<engine::World> world_;
    engine::SceneObject* gameManager_ = nullptr;
};

}  // namespace testsupport
