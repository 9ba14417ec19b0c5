/*
 * Runs two engine components through a world's frames and checks what they leave in the recorded
 * console. The drainer takes actions from a static queue during a step, and the logger writes its
 * lifecycle hooks and raises a static quit flag. Both statics outlive a test, so each test clears
 * its own before and after. The recorder is created before the world so that it catches messages
 * from the first hook to the last.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/LifecycleLogger.h"
#include "platform/engine/core/MainThreadDispatcher.h"
#include "platform/engine/core/MainThreadDispatcherDrainer.h"
#include "platform/engine/core/World.h"

using engine::LogLevel;
using engine::MainThreadDispatcher;

namespace {

TEST(MainThreadDispatcherDrainer, ReportsAThrowingActionAndRunsTheRestNextFrame) {
    MainThreadDispatcher::Clear();
    engine::ConsoleRecorder console;
    engine::World world;
    world.CreateObject("dispatcher")->AddComponent<engine::MainThreadDispatcherDrainer>();
    std::vector<std::string> ran;
    MainThreadDispatcher::Enqueue([&] { ran.push_back("first"); });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back("third"); });

    // The exception ends this frame's drain: "third" stays queued, and the throwing action is not
    // retried, as the next step runs only "third".
    world.Step(0.02f);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(console.Texts(LogLevel::Error), std::vector<std::string>{"Exception in a main-thread action: boom"});
    world.Step(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    // The queued lambdas hold references to locals of this test, so none may stay behind in the
    // static queue.
    MainThreadDispatcher::Clear();
}

TEST(LifecycleLogger, LogsItsHooksAndQuitsAfterItsFrames) {
    engine::EngineComponents::Register();
    engine::Application::ClearQuitRequest();
    engine::ConsoleRecorder console;
    {
        engine::World world;
        engine::SceneObject* object = world.CreateObject("Game");
        auto* logger = static_cast<engine::LifecycleLogger*>(object->AddComponent("LifecycleLogger"));
        // Set before the first step, so the count covers both frames. The second frame logs the
        // quitting line in place of an "Update 2".
        logger->quitAfterFrames = 2;
        world.Step(0.02f);
        EXPECT_FALSE(engine::Application::quitRequested());
        world.Step(0.02f);
        EXPECT_TRUE(engine::Application::quitRequested());
        // Quitting is only a request flag, so the world still delivers events afterwards. Leaving
        // the scope then destroys the world, which produces the OnDisable and OnDestroy lines.
        world.SendApplicationPause(true);
    }
    EXPECT_EQ(console.Texts(LogLevel::Info),
              (std::vector<std::string>{"Game: Awake", "Game: OnEnable", "Game: Start", "Game: Update 1",
                                        "Game: quitting after 2 frames", "Game: OnApplicationPause(true)",
                                        "Game: OnDisable", "Game: OnDestroy"}));
    engine::Application::ClearQuitRequest();
}

}  // namespace
