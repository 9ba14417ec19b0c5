// The director's clock over a timeline of recording clips: end modes, evaluation without time
// passing, and the timeline asset file's errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/timeline/TimelineComponents.h"
#include "tests/support/TimelineDirectors.h"

namespace timelinetest {

// Plays small timelines of clips that write their callbacks into one shared log, then compares
// that log with the expected order. The fixture registers the record, clip and track types by
// name, so that timelines written as JSON can be built from them, and installs the director in a
// world. Stepping the world or calling Evaluate moves the director, which calls the clips. The log
// is static and outlives each test, so the fixture clears it and the tests empty it between
// checks.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct Recorder : engine::ClipBehaviour {
    int mark = 0;
    void OnBehaviourPlay(const engine::ClipFrame&) override { Log().push_back("play " + std::to_string(mark)); }
    void OnBehaviourPause(const engine::ClipFrame&) override { Log().push_back("pause " + std::to_string(mark)); }
    void ProcessFrame(const engine::ClipFrame& frame) override {
        // The cast cuts the fraction off, so "w1" stands for full weight and a partial blend would
        // show as "w0".
        Log().push_back("frame " + std::to_string(mark) + " w" + std::to_string(static_cast<int>(frame.weight)));
    }
};

struct RecordClip : engine::ClipAsset {
    Recorder behaviour;
    // Hands over the recorder that the asset's fields filled in, which is how the mark from the
    // JSON reaches the log lines.
    engine::ClipPlayable& CreatePlayable(engine::ClipGraph& graph) override {
        return engine::ScriptPlayable<Recorder>::Create(graph, behaviour);
    }
};

struct RecordTrack : engine::TrackAsset {};

}  // namespace timelinetest

// Has to stand outside the unnamed namespace and before the fixture, because a specialisation must
// be declared before the first use that would instantiate the general template.
template <>
inline constexpr bool engine::kStoredRecord<timelinetest::Recorder> = true;

namespace {

using Log = std::vector<std::string>;
using engine::TimelineDirector;

class TimelineDirectorClock : public testing::Test {
protected:
    TimelineDirectorClock() {
        engine::RegisterTimelineComponents();
        engine::StoredRecord<timelinetest::Recorder>::Register("Recorder").Field("mark", &timelinetest::Recorder::mark);
        engine::ClipTypes::Register<timelinetest::RecordClip>("RecordClip").Field("behaviour", &timelinetest::RecordClip::behaviour);
        // Names the clip type the track accepts; a clip of another type is refused when the
        // timeline is loaded.
        engine::TrackTypes::Register<timelinetest::RecordTrack>("RecordTrack", {engine::Color{0, 1, 0, 1}, "RecordClip", "Object"});
        TimelineDirector::Install(world);
        timelinetest::Log().clear();
    }
    // Returns the entries and leaves the log empty in one step, so each check sees just what
    // happened since the last. Log here is the vector type, while timelinetest::Log() is the
    // function.
    Log TakeLog() { return std::exchange(timelinetest::Log(), {}); }

    // Declared before the world, so it is destroyed after it.
    engine::ConsoleRecorder console;
    engine::World world;
};

// One track: clip 1 over [0, 1), clip 2 over [1, 2).
constexpr const char* kTrack = R"([{"type": "RecordTrack", "name": "T", "clips": [
    {"type": "RecordClip", "start": 0, "duration": 1, "fields": {"behaviour": {"mark": 1}}},
    {"type": "RecordClip", "start": 1, "duration": 1, "fields": {"behaviour": {"mark": 2}}}]}])";

TEST_F(TimelineDirectorClock, EndModes) {
    struct Case {
        TimelineDirector::EndMode mode;
        double time;
        TimelineDirector::PlayState state;
        Log tail;  // from the frame that reaches the end
    };
    // Whatever the mode, clip 2 is paused at the end. Hold stays at 2.0 and still counts as
    // playing, Loop goes back to 0 and starts clip 1 in the same step, and None stops and rewinds.
    const Case cases[] = {
        {TimelineDirector::EndMode::Hold, 2.0, TimelineDirector::PlayState::Playing, {"pause 2"}},
        {TimelineDirector::EndMode::Loop, 0.0, TimelineDirector::PlayState::Playing, {"pause 2", "play 1", "frame 1 w1"}},
        {TimelineDirector::EndMode::None, 0.0, TimelineDirector::PlayState::Stopped, {"pause 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TimelineDirector& director = testsupport::AddDirector(world, kTrack);
        director.SetEndMode(c.mode);
        director.Play();
        for (int i = 0; i < 3; ++i) world.Step(0.5f);
        // The steps land on 0.5, 1.0 and 1.5. At 1.0 the first clip is already over, since its end
        // is not part of it, so its pause comes before the second clip's play.
        EXPECT_EQ(TakeLog(), (Log{"play 1", "frame 1 w1", "pause 1", "play 2", "frame 2 w1", "frame 2 w1"}));
        // The fourth step reaches 2.0 exactly, as halves add up without rounding.
        world.Step(0.5f);
        EXPECT_EQ(TakeLog(), c.tail);
        EXPECT_DOUBLE_EQ(director.GetTime(), c.time);
        EXPECT_EQ(director.GetState(), c.state);
        // The world keeps the director of each case, so it is stopped before the next one is
        // added, and whatever stopping logs is thrown away.
        director.Stop();
        TakeLog();
    }
}

TEST_F(TimelineDirectorClock, EvaluateWithoutPlaying) {
    TimelineDirector& director = testsupport::AddDirector(world, kTrack);
    director.SetTime(1.5);
    director.Evaluate();
    EXPECT_EQ(TakeLog(), Log{"frame 2 w1"}) << "a stopped director only processes frames";
    world.Step(0.5f);
    EXPECT_EQ(TakeLog(), Log{}) << "and does not step";
    director.Play();
    director.Evaluate();
    // Play goes on from the time set earlier, 1.5, so clip 2 starts and clip 1 is never entered.
    EXPECT_EQ(TakeLog(), (Log{"play 2", "frame 2 w1"}));
}

TEST_F(TimelineDirectorClock, MutedTrackPlaysNothing) {
    TimelineDirector& director = testsupport::AddDirector(world, R"([{"type": "RecordTrack", "name": "T", "muted": true,
        "clips": [{"type": "RecordClip", "start": 0, "duration": 1}]}])");
    director.Play();
    world.Step(0.5f);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(TimelineDirectorClock, BadSettingsAreRefused) {
    TimelineDirector& director = testsupport::AddDirector(world, kTrack);
    // Built from the same text, so its track looks the same but is another object; equal content
    // is not enough for a binding.
    const auto other = testsupport::TimelineFrom(kTrack);
    EXPECT_THROW(director.SetBinding(*other->tracks[0], nullptr), std::invalid_argument) << "a track of another timeline";
    // Asking about a foreign track gives null, where setting one throws.
    EXPECT_EQ(director.GetBinding(*other->tracks[0]), nullptr);
    EXPECT_THROW(director.SetEndMode(static_cast<TimelineDirector::EndMode>(5)), std::invalid_argument);
    EXPECT_THROW(director.SetTime(std::nan("")), std::invalid_argument);
    // The refused calls changed nothing: the end mode and the time still have their initial
    // values.
    EXPECT_EQ(director.GetEndMode(), TimelineDirector::EndMode::Hold);
    EXPECT_EQ(director.GetTime(), 0.0);
}

TEST_F(TimelineDirectorClock, BadAssetFilesAreNamed) {
    // Errors inside a track carry its name, then the index of the clip, then the fault. The
    // comparison is by substring, so text around the message does not matter.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"name": "T"}])", "a track needs a \"type\" text"},
        {R"([{"type": "Nope"}])", "unknown track type 'Nope'"},
        {R"([{"type": "RecordTrack", "name": "T", "speed": 2}])", "unknown track key 'speed'"},
        {R"([{"type": "RecordTrack", "name": "T", "clips": [{"type": "LuaClip"}]}])",
         "track 'T': clip 0: a RecordTrack carries RecordClip clips, not LuaClip"},
        {R"([{"type": "RecordTrack", "name": "T", "clips": [{"type": "RecordClip", "start": -1}]}])",
         "track 'T': clip 0: a clip's \"start\" must not be negative, got -1"},
        {R"([{"type": "RecordTrack", "name": "T", "clips": [{"type": "RecordClip", "fields": {"x": 1}}]}])",
         "track 'T': clip 0: 'RecordClip' has no field 'x'"},
    };
    for (const auto& [tracks, message] : cases) {
        try {
            testsupport::TimelineFrom(tracks);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << tracks << " loaded";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
