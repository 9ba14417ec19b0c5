// Lua clips on a director's timeline: which table functions they call, when, and with what, as
// scripts see it through the wrapper component and the director's members.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/TestHost.h"
#include "tests/support/TimelineDirectors.h"

namespace {

using Log = std::vector<std::string>;

// One Lua track "Cut" with clips [0, 1) and [1, 2), indices 0 and 1.
constexpr const char* kTwoClips = R"([{"type": "LuaTrack", "name": "Cut", "clips": [
    {"type": "LuaClip", "start": 0, "duration": 1, "fields": {"lua": {"clipIndex": 0}}},
    {"type": "LuaClip", "start": 1, "duration": 1, "fields": {"lua": {"clipIndex": 1}}}]}])";

// Scripts put a Recorder table in wrapper.luaTable, bind the wrapper to a track by the track's
// name and play the director; the test steps the host and compares the logged lines. A line starts
// with self.name, which tells the table that was called. Its last number is the step's length for
// calls made by a running frame and 0 for those made by Pause, Stop or Resume.
class LuaTimelineClips : public testing::Test {
protected:
    LuaTimelineClips() {
        engine::EngineComponents::Register();
        host.StartLua();
        // Recorder(name[, keys]) is a table whose functions log "<self.name> <key> <index> <deltaTime>".
        host.RunLua(R"(
            log = {}
            function Recorder(name, keys)
                local t = {name = name}
                for _, key in ipairs(keys or {"OnBehaviourPlay", "OnBehaviourPause", "ProcessFrame"}) do
                    t[key] = function(self, index, frame)
                        log[#log + 1] = string.format("%s %s %d %g", self.name, key, index, frame.deltaTime)
                    end
                end
                return t
            end
            wrapper = SceneObject.New("Wrapper"):AddComponent(LuaWrapper)
        )");
    }

    // A stopped director on "Director" playing these tracks, as `director` in Lua.
    void MakeDirector(const std::string& tracks) {
        testsupport::AddDirector(host.World(), tracks);
        host.RunLua("director = SceneObject.Find('Director'):GetComponent('TimelineDirector')");
    }
    // Recorder's functions look up the global log when they are called, so putting a new table
    // there empties the log for recorders already made. A second call therefore gives just what
    // came after the first.
    Log TakeLog() {
        Log log;
        const int count = host.Eval<int>("#log");
        for (int i = 1; i <= count; ++i) log.push_back(host.Eval<std::string>("log[" + std::to_string(i) + "]"));
        host.RunLua("log = {}");
        return log;
    }

    testsupport::TestHost host;
};

TEST_F(LuaTimelineClips, TwoClipsCallInTurn) {
    MakeDirector(kTwoClips);
    host.RunLua("wrapper.luaTable = Recorder('t') director:bindObject('Cut', wrapper) director:Play()");
    // The time goes 0.25, 0.5 and so on. Clip 0 gets three frames, up to 0.75. The time 1.0
    // already belongs to the second clip, so clip 0 is paused there before clip 1 plays. Clip 1
    // gets the four frames from 1.0 to 1.75 and is paused at 2.0; the ninth step calls nothing.
    host.Step(0.25f, 9);
    EXPECT_EQ(TakeLog(), (Log{"t OnBehaviourPlay 0 0.25", "t ProcessFrame 0 0.25", "t ProcessFrame 0 0.25",
                              "t ProcessFrame 0 0.25", "t OnBehaviourPause 0 0.25", "t OnBehaviourPlay 1 0.25",
                              "t ProcessFrame 1 0.25", "t ProcessFrame 1 0.25", "t ProcessFrame 1 0.25",
                              "t ProcessFrame 1 0.25", "t OnBehaviourPause 1 0.25"}));
    EXPECT_EQ(host.Eval<double>("director.time"), 2.0) << "held at the end";
}

TEST_F(LuaTimelineClips, WrapperIsAComponent) {
    EXPECT_TRUE(host.Eval<bool>("wrapper == wrapper.sceneObject:GetComponent(LuaWrapper)"));
    EXPECT_EQ(host.Eval<std::string>("tostring(wrapper)"), "Wrapper (LuaWrapper)");
    EXPECT_TRUE(host.Eval<bool>("wrapper.luaTable == nil"));
}

TEST_F(LuaTimelineClips, PauseFromACallbackEndsThePass) {
    MakeDirector(R"([{"type": "LuaTrack", "name": "Cut", "clips": [
        {"type": "LuaClip", "start": 0, "duration": 1, "fields": {"lua": {"clipIndex": 0}}},
        {"type": "LuaClip", "start": 0, "duration": 1, "fields": {"lua": {"clipIndex": 1}}}]}])");
    host.RunLua(R"(
        t = Recorder('t')
        local play = t.OnBehaviourPlay
        t.OnBehaviourPlay = function(self, index, frame) play(self, index, frame) director:Pause() end
        wrapper.luaTable = t director:bindObject('Cut', wrapper) director:Play()
    )");
    // Both clips are due in the first frame. Clip 0 pauses the director from inside its own play
    // call: its pause follows with deltaTime 0, clip 1 is not played, and neither step brings a
    // ProcessFrame.
    host.Step(0.25f, 2);
    EXPECT_EQ(TakeLog(), (Log{"t OnBehaviourPlay 0 0.25", "t OnBehaviourPause 0 0"}));
}

TEST_F(LuaTimelineClips, OnlyAWrapperBindingCalls) {
    MakeDirector(R"([{"type": "LuaTrack", "name": "Cut", "clips": [
        {"type": "LuaClip", "start": 0.5, "duration": 1, "fields": {"lua": {"clipIndex": 7}}}]}])");
    host.RunLua("wrapper.luaTable = Recorder('t') director:Play()");
    // Four steps reach 1.0, inside the clip's span of 0.5 to 1.5, so the silence comes from the
    // binding and not from the time.
    host.Step(0.25f, 4);
    EXPECT_EQ(TakeLog(), Log{}) << "unbound";

    host.RunLua("director:bindObject('Cut', wrapper.sceneObject) director.time = 0");
    host.Step(0.25f, 4);
    EXPECT_EQ(TakeLog(), Log{}) << "bound to the object, not its wrapper";

    // The director is still playing, so rebinding and going back to 0 are enough. The step to 0.25
    // falls before the clip and the step to 0.5 is its first frame, hence one play and one process
    // call.
    host.RunLua("director:bindObject('Cut', wrapper) director.time = 0");
    host.Step(0.25f, 2);
    EXPECT_EQ(TakeLog(), (Log{"t OnBehaviourPlay 7 0.25", "t ProcessFrame 7 0.25"}));
}

TEST_F(LuaTimelineClips, DestroyedWrapperStaysSilent) {
    MakeDirector(kTwoClips);
    host.RunLua("wrapper.luaTable = Recorder('t') director:bindObject('Cut', wrapper) Object.Destroy(wrapper)");
    // Destroy gets a frame to take effect before Play(); the eight steps after it run through both
    // clips, up to 2.0.
    host.Step(0.25f, 1);
    host.RunLua("director:Play()");
    host.Step(0.25f, 8);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(LuaTimelineClips, MissingFunctionsAndDirectorPause) {
    MakeDirector(kTwoClips);
    host.RunLua(R"(
        wrapper.luaTable = Recorder('t', {"OnBehaviourPlay", "OnBehaviourPause"})
        director:bindObject('Cut', wrapper) director:Play()
    )");
    host.Step(0.25f, 2);
    // Pause() and Resume() reach the clip at once, without a step. The time stays at 0.5 in
    // between, so the last two steps go to 0.75 and 1.0, where clip 0 gives way to clip 1.
    host.RunLua("director:Pause()");
    host.Step(0.25f, 2);
    EXPECT_EQ(host.Eval<double>("director.time"), 0.5) << "paused";
    host.RunLua("director:Resume()");
    host.Step(0.25f, 2);
    EXPECT_EQ(TakeLog(), (Log{"t OnBehaviourPlay 0 0.25", "t OnBehaviourPause 0 0", "t OnBehaviourPlay 0 0",
                              "t OnBehaviourPause 0 0.25", "t OnBehaviourPlay 1 0.25"}));
}

TEST_F(LuaTimelineClips, TableIsReadOncePerGraph) {
    MakeDirector(kTwoClips);
    host.RunLua("wrapper.luaTable = Recorder('old') director:bindObject('Cut', wrapper) director:Play()");
    host.Step(0.25f, 1);
    // The running graph keeps the table it has read: even the pause from Stop() goes to the old
    // one. The next Play() reads luaTable afresh.
    host.RunLua("wrapper.luaTable = Recorder('new')");
    host.Step(0.25f, 1);
    EXPECT_EQ(TakeLog(), (Log{"old OnBehaviourPlay 0 0.25", "old ProcessFrame 0 0.25", "old ProcessFrame 0 0.25"}));

    host.RunLua("director:Stop()");
    EXPECT_EQ(TakeLog(), Log{"old OnBehaviourPause 0 0"});
    host.RunLua("director:Play()");
    host.Step(0.25f, 1);
    EXPECT_EQ(TakeLog(), (Log{"new OnBehaviourPlay 0 0.25", "new ProcessFrame 0 0.25"}));
}

TEST_F(LuaTimelineClips, NilTableIsSilentUntilRebuilt) {
    MakeDirector(kTwoClips);
    host.RunLua("director:bindObject('Cut', wrapper) director:Play()");
    host.Step(0.25f, 1);
    host.RunLua("wrapper.luaTable = Recorder('t')");
    host.Step(0.25f, 1);
    EXPECT_EQ(TakeLog(), Log{}) << "initialised with no table";
    // A graph that found nil does not notice a table set later. The rebuild reads it again, and
    // the current clip gets a play call even though its span began earlier.
    host.RunLua("director:RebuildGraph()");
    host.Step(0.25f, 1);
    EXPECT_EQ(TakeLog(), (Log{"t OnBehaviourPlay 0 0.25", "t ProcessFrame 0 0.25"}));
}

TEST_F(LuaTimelineClips, FailuresAreReportedAndTheFrameGoesOn) {
    MakeDirector(R"([{"type": "LuaTrack", "name": "Bad", "clips": [{"type": "LuaClip", "start": 0, "duration": 1}]},
                     {"type": "LuaTrack", "name": "Odd", "clips": [{"type": "LuaClip", "start": 0, "duration": 1}]},
                     {"type": "LuaTrack", "name": "Cut", "clips": [{"type": "LuaClip", "start": 0, "duration": 1}]}])");
    // Three tracks run in the same frames. bad raises an error in one function and its others go
    // on. odd has a number where a function belongs, which fails the whole table, so even its good
    // OnBehaviourPlay is not called. Clips without a lua field get the index 0.
    host.RunLua(R"(
        bad = Recorder('bad') bad.OnBehaviourPlay = function() error('boom') end
        odd = Recorder('odd') odd.ProcessFrame = 5
        for _, name in ipairs({'Bad', 'Odd', 'Cut'}) do
            local w = SceneObject.New(name):AddComponent(LuaWrapper)
            w.luaTable = ({Bad = bad, Odd = odd, Cut = Recorder('t')})[name]
            director:bindObject(name, w)
        end
        director:Play()
    )");
    host.Step(0.25f, 2);
    EXPECT_EQ(TakeLog(), (Log{"bad ProcessFrame 0 0.25", "t OnBehaviourPlay 0 0.25", "t ProcessFrame 0 0.25",
                              "bad ProcessFrame 0 0.25", "t ProcessFrame 0 0.25"}))
        << "the failed play still counts as played; the odd table stays silent";
    const auto errors = host.Console().Texts(engine::LogLevel::Error);
    // Two frames give one error for either table. The one for Odd names OnBehaviourPlay although
    // ProcessFrame holds the number, as the table already fails at the first play.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Lua error in OnBehaviourPlay of clip 0 of track 'Bad' on 'Director': "), std::string::npos);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(errors[1].find("OnBehaviourPlay of clip 0 of track 'Odd' on 'Director': bad argument"), std::string::npos);
    EXPECT_NE(errors[1].find("function expected, got number"), std::string::npos);
}

}  // namespace

namespace {

class LuaTimelineFiles : public LuaTimelineClips {
protected:
    // Loaded bundles are not part of the host, so they are unloaded here; the pack would otherwise
    // still be loaded for the next test.
    ~LuaTimelineFiles() override { engine::AssetBundle::UnloadAllAssetBundles(true); }
};

// A director's object with its wrapper, bound to the timeline's one track by the scene.
std::string DirectorObject(const std::string& name, const std::string& timeline) {
    // timeline is pasted in as raw JSON, so it must be a whole object. The binding finds the
    // wrapper by an id made from name, such as File-w for File, so names must differ within a
    // scene.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "LuaWrapper", "id": ")" + name + R"(-w"},
        {"type": "TimelineDirector", "fields": {"timeline": )" + timeline + R"(, "endMode": 2,
            "bindings": [{"track": 0, "object": ")" + name + R"(-w"}]}}]})";
}

TEST_F(LuaTimelineFiles, PackTimelinePlaysLikeAResource) {
    // The same tracks go under the same asset path in both places, so the pack key in the scene
    // decides which copy a director plays.
    host.Game().Write("Resources/cuts/intro.json", std::string(R"({"type": "TimelineAsset", "fields": {"tracks": )") + kTwoClips + "}}");
    const std::vector<std::uint8_t> pack = engine::AssetBundleBuilder("cuts")
        .AddText("cuts/intro.json", std::string(R"({"type": "TimelineAsset", "fields": {"tracks": )") + kTwoClips + "}}")
        .Build();
    std::string error;
    ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(pack), &error)) << error;
    host.Game().Write("scenes/Cut.json", R"({"objects": [)" + DirectorObject("File", R"({"asset": "cuts/intro.json"})") + ", " +
                                             DirectorObject("Pack", R"({"pack": "cuts", "asset": "cuts/intro.json"})") + "]}");
    engine::SceneManager scenes(host.World());
    scenes.SetScenesFolder(host.Game().path() / "scenes");
    scenes.LoadScene("Cut", engine::LoadSceneMode::Additive);
    // The directors play on start and their graphs read the tables then, so the tables must be set
    // before the first step.
    host.RunLua(R"(
        for _, name in ipairs({'File', 'Pack'}) do
            SceneObject.Find(name):GetComponent(LuaWrapper).luaTable = Recorder(name)
        end
    )");
    host.Step(0.5f, 5);
    Log file, packed;
    for (const std::string& line : TakeLog()) {
        // "File " and "Pack " are both five characters long, so substr(5) strips either one; a
        // name of another length would break the comparison.
        const bool fromFile = line.starts_with("File ");
        (fromFile ? file : packed).push_back(line.substr(5));
    }
    // The steps reach 0.5, 1.0, 1.5 and 2.0. The last pause has deltaTime 0, as after Stop(),
    // while the timeline held at its end in TwoClipsCallInTurn pauses with the step's length.
    EXPECT_EQ(file, (Log{"OnBehaviourPlay 0 0.5", "ProcessFrame 0 0.5", "OnBehaviourPause 0 0.5", "OnBehaviourPlay 1 0.5",
                         "ProcessFrame 1 0.5", "ProcessFrame 1 0.5", "OnBehaviourPause 1 0"}))
        << "played on start; stopped at the end";
    EXPECT_EQ(packed, file);
    EXPECT_EQ(host.Eval<int>("SceneObject.Find('Pack'):GetComponent('TimelineDirector').state"), 0);
}

}  // namespace
