#pragma once
// A game as a script sees it: a fresh current World holding an active "GameManager" object, the
// application's folders inside a temporary game folder, the framework settings at their start
// values, the engine host installed, console lines recorded, and frames stepped with exact times.
// Everything it changed is put back on destruction.
#include <memory>
#include <string>

#include "platform/engine/ConsoleRecorder.h"
#include "platform/engine/World.h"
#include "tests/support/TempFolder.h"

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

    // Runs `frames` frames of `seconds` each.
    void Step(float seconds = 1.0f / 60, int frames = 1);

private:
    engine::ConsoleRecorder console_;  // first in, last out: the world's shutdown still logs
    TempFolder game_;
    TempFolder persistent_;
    std::unique_ptr<engine::World> world_;
    engine::SceneObject* gameManager_ = nullptr;
};

}  // namespace testsupport
