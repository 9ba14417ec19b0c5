// The file logger: loggers by owner, their buffers and console echoes, saving to dated files,
// and the scene components that register and use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/scene/SceneManager.h"
#include "src/AppFramework/FastFileLog/DragAndLog.h"
#include "src/AppFramework/FastFileLog/LoggerRegistry.h"
#include "src/AppFramework/FastFileLog/TestDragAndLog.h"
#include "tests/support/TestHost.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using FastFileLog::Logger;
using FastFileLog::LoggerRegistry;

// The text a new logger's buffer starts with. It has to match to the character, including the
// blank before the newline.
std::string Header() { return " ----- Log: " + Logger::Today() + "  ----- \n"; }

// Binary mode keeps line ends as written. A file that can't be opened reads as an empty string, so
// a missing log shows up as a mismatch in the caller's comparison.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Folders are not counted, only regular files at any depth.
std::size_t FilesUnder(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) ++count;
    return count;
}

class FastFileLogTest : public testing::Test {
protected:
    engine::SceneObject& Object(const std::string& name) { return *host.World().CreateObject(name); }
    // Where Save puts a log while LogFolder is empty: the logger "saver" writes to
    // "saver__<today>.txt" in the persistent folder.
    fs::path LogFile(const std::string& name) const {
        return fs::path(host.PersistentPath()) / (name + "__" + Logger::Today() + ".txt");
    }

    testsupport::TestHost host;
};

TEST_F(FastFileLogTest, TodayIsTheDevicesDate) {
    // Works on a copy of the current profile, which SetCurrent then puts in place, so ResetCurrent
    // can undo the change.
    engine::DeviceProfile profile = *engine::DeviceProfile::Current();
    const std::string utc = Logger::Today();
    profile.Set("timeZoneOffsetSeconds", 86400);
    engine::DeviceProfile::SetCurrent(profile);
    const std::string tomorrow = Logger::Today();
    engine::DeviceProfile::ResetCurrent();
    EXPECT_NE(tomorrow, utc);  // a day's offset moves the date
    // Ten characters with dashes at 2 and 5: two fields of two characters, then one of four.
    ASSERT_EQ(utc.size(), 10u);
    EXPECT_EQ(utc[2], '-');
    EXPECT_EQ(utc[5], '-');
}

TEST_F(FastFileLogTest, LoggersByOwner) {
    struct Case {
        const char* name;
        bool registry, registered, printToScreen;
        std::string buffer;                 // after Log("abc") on the owner
        std::vector<std::string> console;  // the info lines it left
    };
    // Only a registered owner has a buffer. Without a logger the text is dropped silently, whether
    // or not a registry exists, and printToScreen decides only about the echo, not about the
    // buffer.
    const Case cases[] = {
        {"echoed", true, true, true, Header() + "abc\n", {"abc"}},
        {"quiet", true, true, false, Header() + "abc\n", {}},
        {"unregistered owner", true, false, false, "", {}},
        {"no registry", false, false, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry is static and keeps an owner's first registration, so each case starts
        // without one.
        LoggerRegistry::Reset();
        host.Console().Clear();
        engine::SceneObject& owner = Object("owner");
        // Registering someone else creates the registry, which sets "unregistered owner" apart
        // from "no registry".
        if (c.registry) LoggerRegistry::Register(&Object("other"), "other", false, false);
        if (c.registered) LoggerRegistry::Register(&owner, "owner", c.printToScreen, false);
        LoggerRegistry::Log(&owner, "abc");
        // A null owner must be ignored: the expected buffer and console hold "abc" once at most.
        LoggerRegistry::Log(nullptr, "abc");
        auto logger = LoggerRegistry::Find(&owner);
        EXPECT_EQ(logger ? logger->data : "", c.buffer);
        EXPECT_EQ(host.Console().Texts(LogLevel::Info), c.console);
    }
}

TEST_F(FastFileLogTest, RegistrationKeepsTheFirst) {
    Logger fresh("fresh", true);
    EXPECT_EQ(fresh.data, Header());
    EXPECT_FALSE(fresh.debug());  // no registry yet

    engine::SceneObject& a = Object("a");
    engine::SceneObject& b = Object("b");
    LoggerRegistry::Register(&a, "first", true, false);
    LoggerRegistry::Register(&b, "b", false, true);
    // A second registration of the same owner is dropped as a whole. Neither the name nor the
    // flags are taken over, and the list stays at two.
    LoggerRegistry::Register(&a, "second", false, true);
    const auto& registry = *LoggerRegistry::Instance;
    ASSERT_EQ(registry.Loggers.size(), 2u);
    EXPECT_EQ(registry.Loggers[0]->name, "first");
    EXPECT_TRUE(registry.Loggers[0]->printToScreen);
    EXPECT_FALSE(registry.Loggers[0]->printToFile);
    EXPECT_EQ(registry.Loggers[0]->key.Get(), &a);
    EXPECT_EQ(registry.Loggers[1]->name, "b");
    EXPECT_EQ(registry.LoggersByOwner.size(), 2u);
    // The same logger said false before the registry existed, so debug() looks the registry up on
    // each call and keeps no answer from construction.
    EXPECT_TRUE(fresh.debug());

    // A destroyed owner reads as null, and no later object finds its logger.
    host.World().DestroyImmediate(&a);
    EXPECT_EQ(registry.Loggers[0]->key.Get(), nullptr);
    // The new object has the same name, so this shows that loggers are found by the object and not
    // by what it is called.
    EXPECT_EQ(LoggerRegistry::Find(&Object("a")), nullptr);
}

// Save appends the whole buffer to the day's file and does not empty it. Saving twice therefore
// writes the header and "one" twice, while the buffer still holds them once.
TEST_F(FastFileLogTest, Saving) {
    engine::SceneObject& owner = Object("saver");
    LoggerRegistry::Register(&owner, "saver", false, true);
    auto logger = LoggerRegistry::Find(&owner);
    logger->Log("one");
    logger->Save();
    logger->Save();
    const std::string once = Header() + "one\n";
    EXPECT_EQ(ReadFile(LogFile("saver")), once + once);
    EXPECT_EQ(logger->data, once);

    // Without printToFile nothing is written.
    logger->printToFile = false;
    logger->Save();
    EXPECT_EQ(ReadFile(LogFile("saver")), once + once);

    // A missing log folder is the caller's error.
    logger->printToFile = true;
    // The folder is taken relative to the persistent folder and is not created on demand.
    LoggerRegistry::Instance->LogFolder = "missing";
    EXPECT_THROW(logger->Save(), std::runtime_error);
    LoggerRegistry::Instance->LogFolder.clear();
}

// Names and folders that are absolute, or hold a separator or dot step where none may be, are
// refused with std::invalid_argument. That type also tells a refusal from the std::runtime_error
// that a missing folder gives.
TEST_F(FastFileLogTest, NamesStayInTheLogFolder) {
    struct Case {
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"a/b", ""}, {"..", ""}, {"/tmp/x", ""}, {".", ""}, {"a\\b", ""},
        {"ok", "../up"}, {"ok", "/tmp"}, {"ok", "logs/./x"},
    };
    // With this folder in place "a/b" would have somewhere to go, so only the name check can stop
    // it.
    fs::create_directories(fs::path(host.PersistentPath()) / "a");
    const std::size_t before = FilesUnder(host.PersistentPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in '" + c.folder + "'");
        LoggerRegistry::Reset();
        engine::SceneObject& owner = Object(c.name);
        LoggerRegistry::Register(&owner, owner.GetName(), false, true);
        LoggerRegistry::Instance->LogFolder = c.folder;
        EXPECT_THROW(LoggerRegistry::Find(&owner)->Save(), std::invalid_argument);
    }
    // The unchanged count shows that a name is refused before any file is created.
    EXPECT_EQ(FilesUnder(host.PersistentPath()), before);
    // Joining an absolute path to a folder drops the folder, so "/tmp/x" would land outside the
    // tree counted above and needs its own check.
    EXPECT_FALSE(fs::exists("/tmp/x__" + Logger::Today() + ".txt"));
}

// DragAndLog registers the objects from its loggerConfigs, but only into a registry that already
// exists; it never creates one. The scene is therefore loaded twice, first without a registry and
// then with one.
TEST_F(FastFileLogTest, DragAndLogFromScene) {
    host.Game().Write("scenes/Logs.json", R"({"objects": [
        {"name": "Gone", "id": "gone"},
        {"name": "Hero", "id": "hero"},
        {"name": "Off", "id": "off"},
        {"name": "Map", "id": "map"},
        {"name": "Logs", "components": [{"type": "DragAndLog", "fields": {"loggerConfigs": [
            {"sceneObject": "map", "printToScreen": true},
            {"sceneObject": "gone"},
            {"sceneObject": null},
            {"sceneObject": "off", "enabled": false},
            {"sceneObject": "hero", "printToFile": true}
        ]}}]}
    ]})");
    engine::SceneManager scenes(host.World());
    // Nothing registered first: it registers nothing.
    scenes.LoadScene("Logs", engine::LoadSceneMode::Additive);
    host.Step();
    EXPECT_FALSE(LoggerRegistry::Exists());
    ASSERT_TRUE(scenes.UnloadScene("Logs"));
    host.Step();

    LoggerRegistry::Register(&host.GameManager(), "GameManager", false, false);
    scenes.LoadScene("Logs", engine::LoadSceneMode::Additive);
    // Destroyed after loading but before the step in which the component registers, so its row
    // points to a dead object by then.
    host.World().DestroyImmediate(host.World().Find("Gone"));
    host.Step();
    std::vector<std::string> names;
    for (const auto& logger : LoggerRegistry::Instance->Loggers) names.push_back(logger->name);
    // The order is that of the configs and not of the scene, where Hero stands before Map. The
    // rows with a destroyed object, a null object or "enabled": false are skipped, and the loggers
    // take their objects' names.
    EXPECT_EQ(names, (std::vector<std::string>{"GameManager", "Map", "Hero"}));
    EXPECT_TRUE(LoggerRegistry::Instance->Loggers[1]->printToScreen);
    EXPECT_TRUE(LoggerRegistry::Instance->Loggers[2]->printToFile);
}

TEST_F(FastFileLogTest, TestDragAndLogEverySecond) {
    engine::SceneObject& object = Object("demo");
    LoggerRegistry::Register(&object, "demo", false, false);
    object.AddComponent<FastFileLog::TestDragAndLog>();
    auto logger = LoggerRegistry::Find(&object);
    const std::string line = std::string(FastFileLog::TestDragAndLog::line) + "\n";
    std::vector<std::string> after;
    // A line is due once strictly more than a second has passed, and the time then starts again
    // from zero. Steps of 0.25 are exact in a float: frame 4 reaches 1.0 and writes nothing, frame
    // 5 reaches 1.25 and writes. If the 0.25 over were carried on, the second line would come at
    // frame 9 and not at frame 10.
    for (int frame = 1; frame <= 10; ++frame) {
        host.Step(0.25f);
        // Entry i holds the text after frame i + 1, with the header cut off.
        after.push_back(logger->data.substr(Header().size()));
    }
    EXPECT_EQ(after[3], "");    // exactly 1.0 s: not yet
    EXPECT_EQ(after[4], line);  // 1.25 s
    EXPECT_EQ(after[8], line);  // 1.0 s again since
    EXPECT_EQ(after[9], line + line);
}

}  // namespace
