#pragma once
// A started Lua state with the engine exported, over a fresh current World whose
// application folders sit in temporary folders, with console lines recorded. Scripts see
// what a game's scripts see; frames are stepped with exact times.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/core/World.h"
#include "platform/lua/Class.h"
#include "platform/lua/Log.h"
#include "platform/lua/State.h"
#include "platform/lua/engine/EngineBindings.h"
#include "tests/support/TempFolder.h"

namespace enginetest {

// A component of the game's own, exported under a namespace, to see components reach Lua
// as their most derived class.
class Probe : public engine::Behaviour {
public:
    int hits = 0;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Application::Settings settings;
        settings.dataPath = game.str();
        settings.persistentDataPath = persistent.str();
        engine::Application::Configure(settings);
        engine::StoredSettings::Close();
        engine::ComponentRegistry::Register<Probe>("Probe");
        lua::InstallConsoleLog();
        lua::RegisterEngine(state);
        lua::Class<Probe, engine::Behaviour>(state, "Game.Probe").Variable("hits", &Probe::hits);
        state.Start();
    }
    ~EngineTest() override {
        state.Dispose();
        lua::Log::SetSink({});
        engine::StoredSettings::Close();
        engine::Application::Reset();
    }

    void Run(const std::string& code) { state.DoString(code, "=test"); }
    template <class T>
    T Eval(const std::string& expression) {
        auto results = state.DoString("return " + expression, "=test");
        if (results.empty()) throw lua::Error("no result");
        return results.front().As<T>();
    }
    // The message of the error the code raises, or "" when it runs through.
    std::string ErrorOf(const std::string& code) {
        return Eval<std::string>("(function() local ok, e = pcall(function() " + code +
                                 " end) if ok then return '' end return tostring(e) end)()");
    }
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(seconds);
    }

    engine::ConsoleRecorder console;
    testsupport::TempFolder game;
    testsupport::TempFolder persistent;
    engine::World world;
    lua::State state;
};

}  // namespace enginetest
