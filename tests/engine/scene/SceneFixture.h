/*
 * Gives scene tests a private folder, a recorded console, a world with its scene manager, and
 * helpers that write scene JSON, find probes and drain the hook log. The log is one static vector
 * for the whole process, so expectations hold only if each test starts from an empty one.
 */
#pragma once
// A world with a scene manager reading scenes from a temporary folder, the probe components
// registered and the console recorded.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/SceneProbes.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace enginetest {

class SceneFixture : public testing::Test {
protected:
    SceneFixture() {
        RegisterProbes();
        // The destructor's clear runs before the members go down, so anything logged while world
        // is destroyed is dropped here, by the next test.
        ProbeLog().clear();
        scenes.SetScenesFolder(folder.path() / "scenes");
    }
    ~SceneFixture() override { ProbeLog().clear(); }

    void WriteScene(std::string_view name, std::string_view json) {
        folder.Write("scenes/" + std::string(name) + ".json", json);
    }
    std::string ScenePath(std::string_view name) const {
        return (folder.path() / "scenes" / (std::string(name) + ".json")).string();
    }
    std::vector<std::string> TakeLog() {
        auto log = ProbeLog();
        ProbeLog().clear();
        return log;
    }
    Probe* ProbeOn(std::string_view path) const {
        engine::SceneObject* object = world.Find(path);
        return object ? object->GetComponent<Probe>() : nullptr;
    }

    // Declaration order matters: scenes is built from world, so world must come first and is
    // destroyed after it.
    testsupport::TempFolder folder;
    engine::ConsoleRecorder console;
    engine::World world;
    engine::SceneManager scenes{world};
};

}  // namespace enginetest
