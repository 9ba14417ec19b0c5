// The launcher from the first scene to the first script: version check, first-launch
// extraction, path maps and hand-over, on a packaged game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/render/Image.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/ExtractionLists.h"
#include "src/AppFramework/GameManager.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/Util.h"
#include "tests/AppFramework/LaunchFixture.h"

using AppFramework::AppConst;
using AppFramework::Main;
using AppFramework::Util;
using engine::StoredSettings;
namespace fs = std::filesystem;

namespace {

// Drives a packaged game folder through one or more launches and checks what each leaves behind:
// files in the data folder, stored settings, path maps and logged errors. A test sets the scene
// fields and sources, then calls Pack, then Launch. Launch returns once the launcher's Awake has
// run and before any frame, so a test can still change copy slots, stored settings or files on
// disk before the first step. Stepping then runs the extraction and hand-over until the script
// Main sets the global "started" or an error is logged. Later launches find the same persistent
// folder, which is how resuming, wiping and skipping are told apart.
class LaunchTest : public testing::Test {
protected:
    launchtest::LaunchFixture game;

    // Takes the name as stored on disk: with md5 names a packaged file must be passed through
    // Stored first, while the file lists keep their own names.
    bool Has(const std::string& relative) { return fs::exists(game.DataFolder() / relative); }
    // The hash is taken over the whole logical path with its suffix, as in "lua/Main.lua.bytes";
    // hashing the source name "lua/Main.lua" would give another file.
    std::string Stored(const std::string& path) { return Util::md5(path); }
    // Reads the pending list from disk, not the launcher's list in memory, which runs ahead of it
    // during an extraction. A missing list and an empty one both give an empty result, so tests
    // that must tell them apart also check for the file itself.
    std::vector<std::string> Pending() {
        const fs::path list = game.DataFolder() / Main::PendingListName;
        std::vector<std::string> files;
        if (!fs::exists(list)) return files;
        for (const auto& [file, field] : AppFramework::ExtractionLists::ReadFileList(list.string())) {
            files.push_back(file);
        }
        return files;
    }
    // Gives -1 when no version was stored, which is how the tests see that an extraction did not
    // complete.
    static int StoredVersion() { return StoredSettings::GetInt("main_version", -1); }
};

// 120 files, Android (every packaged read is a web request) and a platform reading files.
class FirstLaunchTest : public LaunchTest, public testing::WithParamInterface<const char*> {};

// Samples the launcher in each frame of a full extraction, then checks the files, lists, settings
// and path maps it left.
TEST_P(FirstLaunchTest, CopiesEveryFileAtMostFiftyAtATimeThenStartsTheGame) {
    game.platform = GetParam();
    game.WriteDataFiles(119);  // 120 files with the manifest pack and Main, more than twice the slots
    game.Pack();
    game.Launch();
    Main* launcher = game.Launcher();
    ASSERT_NE(launcher, nullptr);

    // Held separately because the hand-over destroys the launcher while the fill image lives on,
    // so the bar can still be read in the last frame.
    const engine::Ref<engine::Image> fill = launcher->loadingbar_image;
    int mostInFlight = 0;
    std::size_t mostRequests = 0;
    std::vector<float> bar;
    // The predicate doubles as the sampler. The launcher is looked up anew each time, since it is
    // null once the hand-over has removed it.
    const bool started = game.StepUntil([&] {
        if (Main* running = game.Launcher()) {
            mostInFlight = std::max(mostInFlight, running->CopiesInFlight());
            mostRequests = std::max(mostRequests, engine::WebRequest::ActiveCount());
        }
        bar.push_back(fill->fillAmount());
        return game.Started();
    });
    ASSERT_TRUE(started) << testing::PrintToString(game.Errors());
    // Equality, not just an upper bound: with 120 files the launcher must fill every slot at some
    // moment, or the copying is slower than allowed.
    EXPECT_EQ(mostInFlight, Main::MaxCopiesInFlight);
    // Only a bound here, as a platform that reads files directly need not open a web request for a
    // copy.
    EXPECT_LE(mostRequests, static_cast<std::size_t>(Main::MaxCopiesInFlight));
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0.0f);
    // The bar may pause between frames but must never move back, from 0 before the first copy to 1
    // in the frame that starts the game.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(bar.back(), 1.0f);

    // Stored scrambled under md5 names; the file list unscrambled under its own name.
    for (int i : {0, 57, 118}) {
        // The indices are the first, a middle and the last of the 119 data scripts, f000 to f118.
        const std::string path = launchtest::LaunchFixture::DataScript(i);
        ASSERT_TRUE(Has(Stored(path))) << path;
        EXPECT_FALSE(Has(path));
    }
    const std::string stored = Stored(launchtest::LaunchFixture::DataScript(57));
    std::ifstream in(game.DataFolder() / stored, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The stored md5 name serves as the key, so a file moved to another name would no longer
    // unscramble.
    const std::vector<std::uint8_t> plain = Util::Xor(bytes, stored);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "return 57");
    EXPECT_TRUE(Has(Main::FileListName));
    EXPECT_TRUE(Has(Main::PackedFileListName));
    // The pending list has to go after a complete extraction, since its presence tells the next
    // launch that there is work to resume.
    EXPECT_FALSE(Has(Main::PendingListName));
    EXPECT_EQ(StoredVersion(), 1);
    EXPECT_EQ(StoredSettings::GetInt("main_version_is_new"), 1);
    EXPECT_TRUE(AppConst::usexor);
    // Asserted rather than expected, because the next lines look through the map and would fail
    // hard on a null one.
    ASSERT_TRUE(AppConst::path2md5_Map);
    EXPECT_EQ(AppConst::path2md5_Map->at("lua/Main.lua.bytes"), Stored("lua/Main.lua.bytes"));
    EXPECT_EQ(AppConst::md52path_Map->at(Stored("lua/Main.lua.bytes")), "lua/Main.lua.bytes");
    EXPECT_TRUE(fs::exists(Util::ConfigPath() + "config.json"));
    EXPECT_TRUE(game.Errors().empty()) << testing::PrintToString(game.Errors());
}

// The platform becomes the suffix of the test name, so a failure shows which way of reading the
// package broke.
INSTANTIATE_TEST_SUITE_P(Platforms, FirstLaunchTest, testing::Values("android", "ios", "editor"),
                         [](const auto& info) { return std::string(info.param); });

// 120 files copied 30 at a time, so a launch can end after the first 30.
class InterruptedLaunchTest : public LaunchTest {
protected:
    // Stops in the middle of an extraction with three different counts: 90 files pending in
    // memory, 120 pending on disk and 60 already written. Each test then ends the launch in its
    // own way.
    void SetUp() override {
        game.platform = "ios";
        game.WriteDataFiles(118);  // with Main and the manifest pack: 120
        game.Pack();
        game.Launch();
        // Set before the first frame, so the first batch already holds 30 copies instead of the
        // usual maximum.
        game.Launcher()->SetCopySlots(30);
        ASSERT_TRUE(game.StepUntil([&] { return game.Launcher()->PendingFiles().size() == 90; }));
        ASSERT_EQ(Pending().size(), 120u);  // on disk, the list is only rewritten when the launch ends
        for (const auto& entry : fs::directory_iterator(game.DataFolder())) {
            // An md5 name in hex is 32 characters long, so this counts copied files only. The md5
            // list has ".bytes" after its hash, 38 characters in all, and the other lists have
            // plain names.
            if (entry.path().filename().string().size() == 32) ++copied;
        }
        EXPECT_EQ(copied, 60);  // 30 done, the next 30 already copying
        // A marker that no package contains: a wipe of the data folder removes it, a resumed
        // extraction leaves it.
        std::ofstream(game.DataFolder() / "kept.txt") << "not wiped";
    }

    // Deletes the copies of the data scripts made so far, so the next launch shows what it copies.
    void ForgetCopies() {
        // Covers the 118 data scripts only; the copies of Main and the manifest stay. The lists
        // stay too, so the next launch still decides from them what to copy.
        for (int i = 0; i < 118; ++i) fs::remove(game.DataFolder() / Util::md5(launchtest::LaunchFixture::DataScript(i)));
    }
    int Copies() {
        int count = 0;
        for (int i = 0; i < 118; ++i) count += Has(Util::md5(launchtest::LaunchFixture::DataScript(i))) ? 1 : 0;
        return count;
    }

    int copied = 0;
};

// An orderly end writes the remaining files to the pending list, so the next launch skips the
// finished ones.
TEST_F(InterruptedLaunchTest, AnEndedLaunchLeavesTheRemainingFilesAndTheNextCopiesOnlyThose) {
    game.Shutdown();
    // 120 files less the 30 finished ones. The 30 still in flight count as remaining even though
    // their files are already on disk.
    EXPECT_EQ(Pending().size(), 90u);
    // The version is stored only after the last copy; storing it earlier would make the next
    // launch take a partial folder for a complete one.
    EXPECT_EQ(StoredVersion(), -1);
    ForgetCopies();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    EXPECT_EQ(Copies(), 90);  // all of them data scripts: the first 30 were Main, the manifest and 28 more
    EXPECT_TRUE(Has("kept.txt"));
    EXPECT_FALSE(Has(Main::PendingListName));
    EXPECT_EQ(StoredVersion(), 1);
}

// A crash leaves no chance to rewrite the pending list, so the full list from the start of the
// extraction is still there and finished copies are made again.
TEST_F(InterruptedLaunchTest, AfterACrashTheNextLaunchCopiesEverythingAgainWithoutWiping) {
    game.Kill();
    EXPECT_EQ(Pending().size(), 120u);
    ForgetCopies();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    // All 118 data scripts come back, against 90 after an orderly end, because the list on disk
    // still names the first 30 files.
    EXPECT_EQ(Copies(), 118);
    EXPECT_TRUE(Has("kept.txt"));
    EXPECT_EQ(StoredVersion(), 1);
}

// A pending list belongs to the content version it was written for. Resuming it under version 2
// would mix files of both versions and miss the new script.
TEST_F(LaunchTest, APendingListOfAnOlderVersionIsNeverResumed) {
    game.platform = "ios";
    game.WriteDataFiles(5);
    game.Pack();
    game.Launch();
    // With one slot the extraction is sure to be unfinished when the pending list appears, so the
    // shutdown leaves files in it.
    game.Launcher()->SetCopySlots(1);
    ASSERT_TRUE(game.StepUntil([&] { return fs::exists(game.DataFolder() / Main::PendingListName); }));
    game.Shutdown();
    ASSERT_FALSE(Pending().empty());
    std::ofstream(game.DataFolder() / "old.txt") << "of version 1";

    // Version 2 no longer has f004 but a new script.
    fs::remove(game.Sources() / "lua/data/f004.lua");
    game.WriteSource("lua/data/new.lua", "return 'new in 2'");
    game.WriteConfig(R"({"main_version": 2})");
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    EXPECT_FALSE(Has("old.txt"));  // a fresh extraction: the data folder was wiped
    EXPECT_TRUE(Has(Stored("lua/data/new.lua.bytes")));
    // f004 is in version 1 only, so a copy of it could only come from the old list or from a
    // folder that was not wiped.
    EXPECT_FALSE(Has(Stored(launchtest::LaunchFixture::DataScript(4))));
    EXPECT_EQ(StoredVersion(), 2);
}

TEST_F(LaunchTest, TheSameVersionCopiesNothingAndStartsAtOnce) {
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted());
    // Used as a probe: an extraction writes this list again, so if it is still missing after the
    // launch, nothing was extracted.
    fs::remove(game.DataFolder() / Main::FileListName);
    game.Launch();
    const engine::Ref<engine::Image> logo = game.Launcher()->logo;
    const engine::Ref<engine::Image> background = game.Launcher()->unzip_bg;
    // Four frames are enough for the version check and the hand-over; the low limit is what checks
    // "at once".
    ASSERT_TRUE(game.StepUntilStarted(4)) << testing::PrintToString(game.Errors());
    EXPECT_FALSE(Has(Main::FileListName));  // nothing was extracted
    EXPECT_TRUE(logo->IsEnabled());          // the extraction screen never showed
    EXPECT_TRUE(AppConst::usexor);           // the path maps come from the md5 list already there
    ASSERT_TRUE(AppConst::path2md5_Map);
    EXPECT_EQ(AppConst::path2md5_Map->at("lua/Main.lua.bytes"), Stored("lua/Main.lua.bytes"));
}

// Puts a stray file in both the data folder and the temp folder, then raises the version from 5 to
// 6 and expects both to be gone.
TEST_F(LaunchTest, ANewVersionWipesTheFoldersAndExtractsAgain) {
    game.WriteConfig(R"({"main_version": 5})");
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted());
    std::ofstream(game.DataFolder() / "stale.txt") << "left over";
    fs::create_directories(Util::TempPath());
    std::ofstream(Util::TempPath() + "stale.tmp") << "left over";

    game.WriteConfig(R"({"main_version": 6})");
    game.WriteSource("lua/data/added.lua", "return 6");
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    EXPECT_FALSE(Has("stale.txt"));
    EXPECT_FALSE(fs::exists(Util::TempPath() + "stale.tmp"));
    EXPECT_TRUE(Has(Stored("lua/data/added.lua.bytes")));
    EXPECT_EQ(StoredVersion(), 6);
    EXPECT_EQ(StoredSettings::GetInt("main_version_is_new"), 1);
    // The working configuration must be replaced as well; its text is compared in full, so a
    // leftover version 5 copy would show.
    std::ifstream working(Util::ConfigPath() + "config.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(working), std::istreambuf_iterator<char>()),
              R"({"main_version": 6})");
}

TEST_F(LaunchTest, DebugModeCopiesAndStoresNothingButStillHandsOver) {
    game.debugMode = true;
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    // DataFiles includes the file lists and the pending list, so an empty result means that not
    // even bookkeeping was written.
    EXPECT_TRUE(game.DataFiles().empty());
    // Asks for the key itself, so that any stored value would be noticed, whatever its number.
    EXPECT_FALSE(StoredSettings::HasKey("main_version"));
    EXPECT_FALSE(AppConst::path2md5_Map);
}

// Without path maps a pack's stored name is its logical name; off Android an asynchronous load
// reads it from the packaged folder.
TEST_F(LaunchTest, DebugModeFindsPlainNamedPacksInThePackagedFolder) {
    game.debugMode = true;
    game.platform = "other";
    game.WriteSource("res/ui/title.txt", "Title");
    // "started" is set inside the load callback, so stepping until started also waits for the
    // asset. A failed load still starts the game but leaves title nil.
    game.WriteScript("Main", R"(
        AppFramework.ResourceManager.Instanse:LoadAsset("ui", {"title"}, function(assets)
          title = assets[1] and assets[1].text
          started = true
        end))");
    game.Pack(/*md5=*/false);
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    // The value goes through tostring, so a failed load arrives as the text "nil" and gives a
    // readable mismatch instead of a type error.
    auto title = AppFramework::LuaManager::Instanse->GetState()->DoString("return tostring(title)", "=probe");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title.front().As<std::string>(), "Title") << testing::PrintToString(game.Errors());
    EXPECT_TRUE(game.DataFiles().empty());
}

TEST_F(LaunchTest, WithoutItsGameBeginTheLauncherDoesNotStart) {
    game.linkGameBegin = false;
    game.Pack();
    game.Launch();
    // A fixed number of frames, since the test expects something not to happen and has no event to
    // wait for.
    game.Step(10);
    EXPECT_FALSE(game.Started());
    ASSERT_FALSE(game.Errors().empty());
    EXPECT_NE(game.Errors().front().find("its gb field names no GameBegin"), std::string::npos)
        << game.Errors().front();
    // The launcher must outlive the failure: its text is where the player sees that start-up
    // failed.
    EXPECT_NE(game.Launcher()->unzip_text->text().find("Start-up failed"), std::string::npos);
}

// Re-packed files under an unchanged content version are not extracted again; a development
// build says so, a release build keeps quiet.
TEST_F(LaunchTest, DevelopmentBuildsWarnOfPackagesChangedUnderTheSameVersion) {
    // Launch keeps only the new launch's console lines, so this counts the warnings of the current
    // launch alone.
    const auto warnings = [&] {
        std::vector<std::string> changed;
        for (const std::string& text : game.Console().Texts(engine::LogLevel::Warning)) {
            if (text.find("packaged file") != std::string::npos) changed.push_back(text);
        }
        return changed;
    };
    game.development = true;
    game.WriteScript("util", "return 1");
    game.Pack();
    // The first launch extracts and the second compares the unchanged package with those copies;
    // neither may warn.
    for (int launch = 0; launch < 2; ++launch) {
        game.Launch();
        ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
        EXPECT_TRUE(warnings().empty()) << testing::PrintToString(warnings());
    }

    game.WriteScript("Main", "started = true -- changed");
    // "return 1" and "return 2" have the same length, so comparing sizes alone would find only
    // Main and report 1 file instead of 2.
    game.WriteScript("util", "return 2");
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    ASSERT_EQ(warnings().size(), 1u) << testing::PrintToString(warnings());
    // Searching backwards from position 0 matches only at the start, so this compares the
    // beginning of the warning and leaves the rest of its wording free.
    EXPECT_EQ(warnings().front().rfind("Main: 2 packaged files differ from the copies extracted for content version 1 "
                                       "(first: lua/Main.lua.bytes); raise \"main_version\"",
                                       0),
              0u)
        << warnings().front();

    // The package still differs from the copies; only the build kind changes, so the silence comes
    // from the release setting.
    game.development = false;
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    EXPECT_TRUE(warnings().empty()) << testing::PrintToString(warnings());
}

TEST_F(LaunchTest, WithoutTheCheckNoConfigurationIsReadButThePathMapsAreLoaded) {
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted());
    // With the configuration gone, any attempt to read it would fail the launch, so starting shows
    // that it was not read.
    fs::remove(game.Packaged() / "config.json");
    game.checkUnzip = false;
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted(4)) << testing::PrintToString(game.Errors());
    ASSERT_TRUE(AppConst::path2md5_Map);
    EXPECT_TRUE(AppConst::usexor);
}

// Scrambling needs md5 names, so turning those off also leaves the contents plain, and both the
// path map and the scrambling flag stay unset.
TEST_F(LaunchTest, WithoutAnMd5ListFilesKeepTheirPaths) {
    game.WriteDataFiles(3);
    game.Pack(/*md5=*/false);
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    EXPECT_TRUE(Has(launchtest::LaunchFixture::DataScript(2)));
    EXPECT_TRUE(Has("lua/Main.lua.bytes"));
    EXPECT_FALSE(AppConst::path2md5_Map);
    EXPECT_FALSE(AppConst::usexor);
}

TEST_F(LaunchTest, AnEmptyFileListEndsTheExtractionAtOnce) {
    game.Pack(/*md5=*/false);
    game.Launch();
    // What a launch leaves when the list it extracted from has no entries.
    const fs::path data = game.DataFolder();
    // Launch has not stepped a frame yet, so the data folder and its lists can be put in place
    // before the launcher looks for them.
    fs::create_directories(data);
    std::ofstream(data / Main::FileListName).flush();
    std::ofstream(data / Main::PendingListName).flush();
    // Has to match the packaged content version, 1, or the launcher would discard the empty list
    // and extract afresh.
    std::ofstream(data / Main::PendingVersionName) << "1\n";
    fs::create_directories(game.GameFolder() / "Resources/lua");
    // Nothing is copied from an empty list, so Main can only come from the game's built-in
    // resources; without this file the game would never start.
    std::ofstream(game.GameFolder() / "Resources/lua/Main.lua") << "started = true";  // the built-in script
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    ASSERT_TRUE(Has(Main::PendingListName));  // left as it was
    EXPECT_EQ(fs::file_size(data / Main::PendingListName), 0u);
    EXPECT_FALSE(Has("lua/Main.lua.bytes"));
    // An extraction with nothing to do still counts as complete and stores its version.
    EXPECT_EQ(StoredVersion(), 1);
}

// Fractions are cut towards zero: 6.9 equals a stored 6 and -2.5 equals a stored -2. 16777217 is
// the first whole number a float cannot hold and would round to 16777216, hiding a change. The
// last case, 3 against a stored 4, shows that a lower version extracts too: any difference counts.
TEST_F(LaunchTest, MainVersionIsAWholeNumberComparedExactly) {
    struct Case {
        const char* config;
        int stored;
        bool extracts;
    };
    const Case cases[] = {
        {R"({"main_version": 6.9})", 6, false},
        {R"({"main_version": -2.5})", -2, false},
        {R"({"main_version": 16777217})", 16777216, true},  // one float apart
        {R"({"main_version": 16777217})", 16777217, false},
        {R"({"main_version": 3})", 4, true},
    };
    game.Pack();
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        game.WriteConfig(c.config);
        game.Pack();
        game.Launch();
        // Overwritten after Launch and before the first frame, because the launcher compares
        // versions only once it is stepped.
        StoredSettings::SetInt("main_version", c.stored);
        fs::remove(game.DataFolder() / Main::FileListName);
        ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
        EXPECT_EQ(Has(Main::FileListName), c.extracts);
    }
}

TEST_F(LaunchTest, ABadConfigurationStopsTheLaunch) {
    // In order: the key is missing, it is a string, the text is not JSON, and two numbers are out
    // of range. The last is 2^64 - 1, which would wrap to -1 if it were narrowed to an int instead
    // of being refused.
    for (const char* config : {R"({"version": 1})", R"({"main_version": "1"})", "not json",
                               R"({"main_version": 1e20})", R"({"main_version": 18446744073709551615})"}) {
        SCOPED_TRACE(config);
        game.Console().Clear();
        game.Pack();
        // The pack tool refuses such a configuration; a damaged package holds it all the same.
        std::ofstream(game.Packaged() / "config.json", std::ios::trunc) << config;
        game.Launch();
        game.Step(10);
        EXPECT_FALSE(game.Started());
        ASSERT_FALSE(game.Errors().empty());
        EXPECT_NE(game.Errors().front().find("config.json"), std::string::npos) << game.Errors().front();
        EXPECT_NE(game.Launcher()->unzip_text->text().find("Start-up failed"), std::string::npos);
    }
}

TEST_F(LaunchTest, TheBackgroundImageIsNamedByTheConfiguration) {
    engine::Texture2D picture(4, 2);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // PNG data under a .jpg name: the image has to be recognised by its contents, not its
    // extension.
    game.WriteSource("unzip_bg.jpg", std::string(png.begin(), png.end()));
    game.WriteSource("splash.png", std::string(png.begin(), png.end()));
    for (const char* config : {R"({"main_version": 1})", R"({"main_version": 1, "unzip_bg": "splash.png"})"}) {
        SCOPED_TRACE(config);
        game.WriteConfig(config);
        game.Pack();
        // Removes the default picture in the second round, so only the file named by the
        // configuration can supply the sprite.
        if (std::string(config).find("splash") != std::string::npos) fs::remove(game.Packaged() / "unzip_bg.jpg");
        game.Launch();
        const engine::Ref<engine::Image> background = game.Launcher()->unzip_bg;
        // The reference is tested before use because it turns false once the hand-over destroys
        // the image.
        ASSERT_TRUE(game.StepUntil([&] { return background && background->sprite(); }, 10));
        EXPECT_EQ(background->sprite()->rect().width, 4.0f);
        EXPECT_FALSE(game.Launcher()->logo->IsEnabled());
        ASSERT_TRUE(game.StepUntilStarted());
        EXPECT_FALSE(background);  // the hand-over removes it
        game.Shutdown();
        // Both rounds carry version 1. Without clearing the folder the second launch would find
        // its files extracted and never show the background.
        fs::remove_all(game.PersistentFolder());
    }
}

// Takes references to the screen's parts before stepping, since the launcher is gone by the time
// they are checked: some parts are destroyed, some only deactivated, and the label stays but is
// emptied.
TEST_F(LaunchTest, TheHandOverHidesTheLoadingScreenAndStartsTheManagersThenMain) {
    game.WriteScript("Main", R"(
        started = true
        seen = tostring(AppFramework.GameManager.Instanse ~= nil) .. ',' ..
               tostring(AppFramework.WebRequestManager.Instanse ~= nil)
    )");
    game.Pack();
    game.Launch();
    Main* launcher = game.Launcher();
    const engine::Ref<engine::SceneObject> loading = &launcher->GetSceneObject();
    const engine::Ref<engine::Image> background = launcher->unzip_bg;
    const engine::Ref<engine::Image> barBack = launcher->loadingbar_di;
    const engine::Ref<engine::Image> fill = launcher->loadingbar_image;
    const engine::Ref<engine::Text> label = launcher->unzip_text;
    const engine::Ref<engine::SceneObject> bar = launcher->loadingbar_di_go;
    // The bar is inactive until the extraction begins, so waiting for it shows that the screen was
    // really up before its removal is checked.
    ASSERT_TRUE(game.StepUntil([&] { return bar->IsActiveSelf(); }));  // the extraction screen shows
    EXPECT_TRUE(fill->IsEnabled());
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());

    EXPECT_FALSE(loading);  // Main's own object is gone at the end of the hand-over frame
    EXPECT_FALSE(background);
    EXPECT_FALSE(bar->IsActiveSelf());
    EXPECT_FALSE(barBack->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(fill->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_EQ(label->text(), "");

    engine::SceneObject* managers = game.World().Find("GameManager");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < managers->GetComponentCount(); ++i) {
        names.emplace_back(managers->GetComponentAt(i).TypeName());
    }
    // The order is checked as well as the set: components are listed as they were added, with the
    // ones GameManager relies on before it and the looper last.
    EXPECT_EQ(names, (std::vector<std::string>{"Transform", "LocationManager", "WebRequestManager", "TimerManager",
                                               "LuaManager", "ResourceManager", "GameManager", "LuaLooper"}));
    EXPECT_EQ(AppFramework::LuaManager::Instanse->GetState()->DoString("return seen").front().As<std::string>(),
              "true,true");
}

}  // namespace

namespace {

// Failures: the extraction ends as failed, names what failed, stores no version and leaves
// the failed files pending for the next launch.
class MissingFileTest : public LaunchTest, public testing::WithParamInterface<const char*> {};

// Takes one of six files out of the package, expects only that one to stay pending, then puts it
// back and launches again.
TEST_P(MissingFileTest, StaysPendingForTheNextLaunch) {
    game.platform = GetParam();
    game.WriteDataFiles(4);
    game.Pack();
    const std::string file = launchtest::LaunchFixture::DataScript(2);
    const fs::path missing = game.Packaged() / Stored(file);
    // Moved aside rather than deleted, so the same file can be restored for the second launch.
    fs::rename(missing, game.GameFolder() / "aside");
    game.Launch();
    ASSERT_TRUE(game.StepUntil([&] { return !game.Errors().empty(); }, 100));
    // Gives the other copies and the closing summary time to finish after the first error.
    game.Step(3);
    EXPECT_FALSE(game.Started());
    const std::vector<std::string> errors = game.Errors();
    EXPECT_NE(errors.front().find(file + " was not copied"), std::string::npos) << errors.front();
    // Six files are the 4 data scripts, Main and the manifest pack. The error for the single file
    // comes first and the summary last.
    EXPECT_NE(errors.back().find("1 of 6 files were not copied"), std::string::npos) << errors.back();
    EXPECT_EQ(Pending(), (std::vector<std::string>{file}));
    EXPECT_EQ(StoredVersion(), -1);
    EXPECT_EQ(game.Launcher()->CopiesInFlight(), 0);
    EXPECT_NE(game.Launcher()->unzip_text->text().find("Start-up failed"), std::string::npos);

    fs::rename(game.GameFolder() / "aside", missing);
    // Deletes a copy that succeeded. It is no longer pending, so its absence after the next launch
    // shows that only the failed file was fetched.
    fs::remove(game.DataFolder() / Stored(launchtest::LaunchFixture::DataScript(1)));
    game.Launch();
    ASSERT_TRUE(game.StepUntilStarted()) << testing::PrintToString(game.Errors());
    EXPECT_TRUE(Has(Stored(file)));
    EXPECT_FALSE(Has(Stored(launchtest::LaunchFixture::DataScript(1))));  // copied before: not again
    EXPECT_EQ(StoredVersion(), 1);
}

// Android reaches the missing file by a web request and iOS by a file read, so both ways of
// failing are covered.
INSTANTIATE_TEST_SUITE_P(Platforms, MissingFileTest, testing::Values("android", "ios"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LaunchTest, ACopyThatRaisesEndsTheExtractionAsFailed) {
    game.platform = "ios";
    game.WriteDataFiles(3);
    game.Pack(/*md5=*/false);
    game.Launch();
    game.Launcher()->SetCopySlots(1);
    ASSERT_TRUE(game.StepUntil([&] { return fs::exists(game.DataFolder() / Main::PendingListName); }));
    game.Shutdown();
    std::vector<std::string> expected;
    // Main or the manifest may still be pending too, but their copies succeed on the next launch,
    // so only files under the blocked folder are expected to remain.
    for (const std::string& file : Pending()) {
        if (file.rfind("lua/data/", 0) == 0) expected.push_back(file);
    }
    ASSERT_FALSE(expected.empty());
    // A file where the copies need their folder: creating it fails inside each copy.
    fs::remove_all(game.DataFolder() / "lua/data");
    // A plain file with the folder's name makes directory creation raise an error inside the copy,
    // a different path from a source that is missing.
    std::ofstream(game.DataFolder() / "lua/data") << "in the way";
    game.Launch();
    ASSERT_TRUE(game.StepUntil([&] { return !game.Errors().empty(); }, 100));
    game.Step(3);
    EXPECT_FALSE(game.Started());
    EXPECT_EQ(Pending(), expected);
    // A copy that raises must give its slot back; otherwise the extraction would wait for it
    // without end.
    EXPECT_EQ(game.Launcher()->CopiesInFlight(), 0);
    EXPECT_EQ(StoredVersion(), -1);
}

TEST_F(LaunchTest, AnMd5ListThatCannotBeReadIsAnError) {
    game.platform = "ios";
    game.Pack();
    const fs::path list = game.Packaged() / (Util::md5(AppConst::PbxorKey) + ".bytes");
    fs::remove(list);
    // A directory under the list's name exists but cannot be read as a file, so the launcher must
    // report an error rather than carry on as if the package had no md5 list.
    fs::create_directories(list);
    game.Launch();
    game.Step(10);
    EXPECT_FALSE(game.Started());
    ASSERT_FALSE(game.Errors().empty());
    EXPECT_NE(game.Errors().front().find(list.filename().string()), std::string::npos) << game.Errors().front();
    EXPECT_EQ(StoredVersion(), -1);
}

TEST_F(LaunchTest, AnotherScramblingKeyIsNamedAsTheLikelyFault) {
    game.platform = "ios";
    game.Pack();
    // Packed with another key: its md5 list is named after that key.
    const std::string expected = Util::md5(AppConst::PbxorKey) + ".bytes";
    // The list's name is derived from the key, so a package made with another key looks as if its
    // expected list were absent.
    fs::rename(game.Packaged() / expected, game.Packaged() / (Util::md5("another key") + ".bytes"));
    game.Launch();
    game.Step(10);
    EXPECT_FALSE(game.Started());
    ASSERT_FALSE(game.Errors().empty());
    const std::string first = game.Errors().front();
    EXPECT_NE(first.find(expected + ": the md5 list could not be read: is the scrambling key right?"), std::string::npos)
        << first;
    // The first message must point at the key; a complaint about a missing file list would only be
    // a consequence and would mislead.
    EXPECT_EQ(first.find("no file list"), std::string::npos) << first;
}

TEST_F(LaunchTest, APendingPathLeavingTheDataFolderIsRejected) {
    game.platform = "ios";
    game.Pack(/*md5=*/false);
    game.Launch();  // a pending list of this version, as an interrupted launch leaves it
    const fs::path data = game.DataFolder();
    fs::create_directories(data);
    // The good entry comes first on purpose: as Main is not copied either, the whole list must be
    // checked before the first copy starts.
    std::ofstream(data / Main::PendingListName) << "lua/Main.lua.bytes|1\n../../escaped.txt|1\n";
    std::ofstream(data / Main::PendingVersionName) << "1\n";
    game.Step(10);
    EXPECT_FALSE(game.Started());
    ASSERT_FALSE(game.Errors().empty());
    EXPECT_NE(game.Errors().front().find("would leave the data folder"), std::string::npos) << game.Errors().front();
    // "../../" climbs two levels from the data folder, so this is where the file would have
    // landed.
    EXPECT_FALSE(fs::exists(data.parent_path().parent_path() / "escaped.txt"));
    EXPECT_FALSE(Has("lua/Main.lua.bytes"));
}

// Runs the copy routine by itself on a launcher that does nothing else, with the configuration
// removed so that each try fails.
TEST_F(LaunchTest, TheAndroidConfigurationCopyRetriesThenGivesUp) {
    game.Pack();
    game.debugMode = true;  // the launcher itself only hands over
    game.Launch();
    fs::remove(game.Packaged() / "config.json");
    Main* launcher = game.Launcher();
    // Disabled before its first frame so that it does not hand over, which would destroy the
    // object that runs the routine.
    launcher->SetEnabled(false);
    const engine::RoutineHandle copy = launcher->StartCoroutine(launcher->CopyConfigFile());
    ASSERT_TRUE(game.StepUntil([&] { return !copy.IsRunning(); }, 1000));
    const auto warnings = game.Console().Texts(engine::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("copying the configuration") !=
                                                                 std::string::npos; }),
              Main::ConfigCopyAttempts);
    // The tries are a second of real time apart.
    EXPECT_GE(game.World().GetClock().realtimeSinceStartup(),
              (Main::ConfigCopyAttempts - 1) * Main::ConfigCopyRetrySeconds);
    ASSERT_FALSE(game.Errors().empty());
    EXPECT_NE(game.Errors().back().find("after 5 tries"), std::string::npos) << game.Errors().back();
}

}  // namespace
