/*
 * Checks that settings are kept in memory until Save and read back from the file afterwards, with
 * their types intact. StoredSettings and Application are process-wide state, so the fixture points
 * them at a fresh folder for each test and closes the store on both sides. Most tests write, call
 * Save, drop the in-memory state through Restart and read again; one uses a child process to end
 * without any shutdown.
 */
#include "platform/engine/scene/StoredSettings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "platform/engine/core/Application.h"
#include "tests/support/TempFolder.h"

using engine::StoredSettings;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Settings settings;
        settings.persistentDataPath = (folder.path() / "save").string();
        engine::Application::Configure(settings);
        // Closing after the new path is configured makes the test's first access open the file in
        // its own folder, with no values left over from an earlier test.
        StoredSettings::Close();
    }
    void TearDown() override {
        // Runs before folder is destroyed, since gtest calls TearDown ahead of the fixture's
        // destructor, so the store is closed before its folder goes away.
        StoredSettings::Close();
        engine::Application::Reset();
    }
    // What a new process would see.
    static void Restart() { StoredSettings::Close(); }

    // Runs body in a child process that ends abruptly, with no orderly shutdown.
    static void RunAndCrash(void (*body)()) {
        // The body is a plain function pointer, so a lambda passed in cannot capture anything and
        // has to work through StoredSettings alone. The child inherits the configured path and so
        // writes to the same file.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            // _Exit skips static destructors and atexit handlers, so nothing can save pending
            // values on the way out. It also keeps the child from returning into gtest and running
            // the remaining tests a second time.
            std::_Exit(0);
        }
        int status = 0;
        // Waiting ensures that the child has finished with the file before the parent reads it.
        // The status check then confirms that the body ran to its end.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    testsupport::TempFolder folder;
};

TEST_F(StoredSettingsTest, SavedValuesSurviveARestartAndLiveInThePersistentFolder) {
    StoredSettings::SetInt("main_version", 6);
    StoredSettings::SetFloat("volume", 0.75f);
    StoredSettings::SetString("adid", "abc-123");
    StoredSettings::Save();
    EXPECT_EQ(StoredSettings::FilePath(), folder.path() / "save" / "StoredSettings.sqlite");
    EXPECT_TRUE(std::filesystem::exists(StoredSettings::FilePath()));
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("main_version"), 6);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("volume"), 0.75f);
    EXPECT_EQ(StoredSettings::GetString("adid"), "abc-123");
    EXPECT_TRUE(StoredSettings::HasKey("adid"));
}

TEST_F(StoredSettingsTest, UnsavedChangesAreVisibleNowAndGoneAfterARestart) {
    StoredSettings::SetInt("kept", 1);
    StoredSettings::SetString("changed", "old");
    StoredSettings::Save();

    StoredSettings::SetInt("fresh", 2);
    StoredSettings::SetString("changed", "new");
    // Deletion is a pending change like any other: the key disappears at once, but without a Save
    // it is back after Restart.
    StoredSettings::DeleteKey("kept");
    EXPECT_EQ(StoredSettings::GetInt("fresh"), 2);
    EXPECT_EQ(StoredSettings::GetString("changed"), "new");
    EXPECT_FALSE(StoredSettings::HasKey("kept"));

    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("fresh"));
    EXPECT_EQ(StoredSettings::GetString("changed"), "old");
    EXPECT_EQ(StoredSettings::GetInt("kept"), 1);
}

TEST_F(StoredSettingsTest, DeletionsLastOnceSaved) {
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetInt("b", 2);
    StoredSettings::SetInt("c", 3);
    StoredSettings::Save();
    StoredSettings::DeleteKey("a");
    StoredSettings::Save();
    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    EXPECT_EQ(StoredSettings::GetInt("b"), 2);

    // DeleteAll hides both keys immediately, before any Save. The one Save that follows must write
    // the wipe first and the new key second, or "after" would be lost with the rest.
    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    StoredSettings::SetInt("after", 9);  // set after DeleteAll in the same save
    StoredSettings::Save();
    Restart();
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    EXPECT_FALSE(StoredSettings::HasKey("c"));
    EXPECT_EQ(StoredSettings::GetInt("after"), 9);
}

// No conversion takes place between types: the int 5 is not readable as 5.0f, and the text "12" is
// not parsed into a number. Each case uses defaults that differ from the stored value, so a
// converted value cannot pass for the default.
TEST_F(StoredSettingsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    StoredSettings::SetInt("i", 5);
    StoredSettings::SetFloat("f", 2.5f);
    StoredSettings::SetString("s", "12");
    StoredSettings::Save();
    Restart();  // the types must come back from the file too
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    for (Case c : {Case{"i", 5, -1.0f, "dflt"}, Case{"f", -1, 2.5f, "dflt"}, Case{"s", -1, -1.0f, "12"},
                   Case{"missing", -1, -1.0f, "dflt"}}) {
        EXPECT_EQ(StoredSettings::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(StoredSettings::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(StoredSettings::GetString(c.key, "dflt"), c.asString) << c.key;
    }
    EXPECT_EQ(StoredSettings::GetInt("missing"), 0);
    EXPECT_EQ(StoredSettings::GetString("missing"), "");
    // Setting another type replaces the key's type.
    StoredSettings::SetString("i", "now text");
    EXPECT_EQ(StoredSettings::GetInt("i", -1), -1);
    EXPECT_EQ(StoredSettings::GetString("i"), "now text");
}

TEST_F(StoredSettingsTest, EdgeValuesRoundTripThroughTheFile) {
    // The explicit length is needed because the text contains a zero byte; built from the literal
    // alone, the string would end after "a".
    const std::string binary("a\0b\xff", 4);
    StoredSettings::SetInt("min", INT_MIN);
    StoredSettings::SetInt("max", INT_MAX);
    StoredSettings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    StoredSettings::SetFloat("inf", -std::numeric_limits<float>::infinity());
    StoredSettings::SetFloat("tiny", 1.17549435e-38f);
    StoredSettings::SetString("binary", binary);
    StoredSettings::SetString("", "empty key");
    StoredSettings::SetString("unicode 键", "värde ✓");
    StoredSettings::Save();
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("min"), INT_MIN);
    EXPECT_EQ(StoredSettings::GetInt("max"), INT_MAX);
    // NaN compares unequal even to itself, so equality cannot be used. The default of 1.0f shows
    // that the NaN came from the file and not from the fallback.
    EXPECT_TRUE(std::isnan(StoredSettings::GetFloat("nan", 1.0f)));
    EXPECT_EQ(StoredSettings::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(StoredSettings::GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(StoredSettings::GetString("binary"), binary);
    EXPECT_EQ(StoredSettings::GetString(""), "empty key");
    EXPECT_EQ(StoredSettings::GetString("unicode 键"), "värde ✓");
}

TEST_F(StoredSettingsTest, ACrashKeepsWhatWasSavedAndNothingElse) {
    // SetUp has closed the store, so no open database handle is carried across the fork; the child
    // opens its own, and the parent opens the file only after the child has ended.
    RunAndCrash([] {
        StoredSettings::SetInt("saved", 1);
        StoredSettings::Save();
        StoredSettings::SetInt("unsaved", 2);
    });
    EXPECT_EQ(StoredSettings::GetInt("saved"), 1);
    EXPECT_FALSE(StoredSettings::HasKey("unsaved"));
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsAClearError) {
    // Nothing has used the store yet in this test, so the folder has to be made by hand before a
    // file can be put there.
    std::filesystem::create_directories(StoredSettings::FilePath().parent_path());
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // store opens it.
        std::ofstream out(StoredSettings::FilePath(), std::ios::binary);
        out << std::string(4096, 'x');
    }
    try {
        // The file is opened on first use, so even a plain read is where the error appears. It
        // must be a runtime_error that names the file, not a silent return of the default.
        StoredSettings::GetInt("any");
        ADD_FAILURE() << "a garbage file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("StoredSettings.sqlite"), std::string::npos) << e.what();
    }
}

}  // namespace
