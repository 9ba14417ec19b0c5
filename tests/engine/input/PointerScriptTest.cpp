// The pointer input file (docs/input.md): what it reads, and the message for each way it can be
// wrong.
#include "platform/engine/input/PointerScript.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace {

using engine::PointerAction;
using engine::PointerScript;

TEST(PointerScript, ReadsActionsInOrder) {
    PointerScript script = PointerScript::Parse(R"({"actions": [
        {"frame": 3, "action": "press", "x": 10, "y": 20},
        {"frame": 4, "action": "move", "x": 12.5, "y": 20},
        {"frame": 4, "action": "release"},
        {"frame": 6, "action": "move", "pointer": -1, "x": 1, "y": 2},
        {"frame": 7, "action": "scroll", "pointer": -1, "dy": -120}
    ]})",
                                                "input.json");
    // TakeDue removes and returns the actions up to the given frame. The first is at frame 3, so
    // nothing is due at 2.
    EXPECT_TRUE(script.TakeDue(2).empty());
    auto due = script.TakeDue(4);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].kind, PointerAction::Kind::Press);
    // An action that names no pointer belongs to touch 0.
    EXPECT_EQ(due[0].pointerId, 0);
    EXPECT_EQ(*due[0].position, (engine::Vector2{10, 20}));
    EXPECT_EQ(due[1].position->x, 12.5f);
    // A release may leave out x and y; the position then stays empty and is not filled with zeros.
    EXPECT_FALSE(due[2].position.has_value());
    // The frames 3 and 4 were taken before, so just the two mouse actions of frames 6 and 7 are
    // left.
    due = script.TakeDue(100);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].pointerId, -1);
    // The file gives "dy" alone, and the missing "dx" counts as 0.
    EXPECT_EQ(due[1].scroll, (engine::Vector2{0, -120}));
    EXPECT_TRUE(script.Empty());
}

struct BadInput {
    const char* name;
    const char* text;
    // A part of the expected error, not all of it, so most rows can leave out the file name in
    // front.
    const char* message;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// The rows go from the JSON itself, through keys and value types, to rules across actions, such as
// a press of a touch that is already down. Each text has one mistake, so that its message is the
// one reported: ReleaseWithoutPress gives x and y so that a missing position is not at fault.
// HugeNumber uses 1e39, which fits a double but exceeds the largest float, about 3.4e38.
const BadInput kBadInputs[] = {
    {"NotJson", "{", "in.json: not valid JSON"},
    {"NoActions", "{}", "in.json: 'actions' is missing"},
    {"TopLevelList", "[]", "in.json: the top level must be an object with 'actions'"},
    {"UnknownTopKey", R"({"actions": [], "speed": 1})", "in.json: unknown key 'speed'"},
    {"ActionsNotAList", R"({"actions": 3})", "in.json: 'actions' must be a list, not a number"},
    {"ActionNotObject", R"({"actions": [1]})", "in.json: actions[0]: must be an object, not a number"},
    {"UnknownKey", R"({"actions": [{"frame": 1, "action": "press", "x": 1, "y": 1, "z": 0}]})",
     "actions[0]: unknown key 'z'"},
    {"NoFrame", R"({"actions": [{"action": "press", "x": 1, "y": 1}]})", "actions[0]: 'frame' is missing"},
    {"FrameNotWhole", R"({"actions": [{"frame": 1.5, "action": "press", "x": 1, "y": 1}]})",
     "actions[0]: 'frame' must be a whole number, not a number"},
    {"FrameZero", R"({"actions": [{"frame": 0, "action": "press", "x": 1, "y": 1}]})",
     "actions[0]: press of touch 0 at frame 0: frames count from 1"},
    {"UnknownAction", R"({"actions": [{"frame": 1, "action": "tap"}]})",
     "actions[0]: unknown action 'tap' (use press, move, release or scroll)"},
    {"OnlyX", R"({"actions": [{"frame": 1, "action": "press", "x": 1}]})", "actions[0]: 'x' and 'y' go together"},
    {"PositionNotNumber", R"({"actions": [{"frame": 1, "action": "press", "x": "1", "y": 1}]})",
     "actions[0]: 'x' must be a number, not a text"},
    {"BadPointer", R"({"actions": [{"frame": 1, "action": "press", "pointer": -4, "x": 1, "y": 1}]})",
     "'pointer' must be -3, -2, -1 (the mouse) or 0 and up (touches), not -4"},
    {"OutOfOrder",
     R"({"actions": [{"frame": 5, "action": "press", "x": 1, "y": 1}, {"frame": 4, "action": "release"}]})",
     "actions[1]: release of touch 0 at frame 4: it comes after frame 5, and actions go in frame order"},
    {"TouchMovesUp", R"({"actions": [{"frame": 1, "action": "move", "x": 1, "y": 1}]})",
     "actions[0]: move of touch 0 at frame 1: a touch moves only while down (press it first)"},
    {"PressedTwice",
     R"({"actions": [{"frame": 1, "action": "press", "x": 1, "y": 1}, {"frame": 2, "action": "press", "x": 1, "y": 1}]})",
     "actions[1]: press of touch 0 at frame 2: it is down already (release it first)"},
    {"ReleaseWithoutPress", R"({"actions": [{"frame": 1, "action": "release", "pointer": -1, "x": 1, "y": 1}]})",
     "actions[0]: release of mouse pointer -1 at frame 1: it is not down"},
    {"TouchPressNowhere", R"({"actions": [{"frame": 1, "action": "press"}]})",
     "actions[0]: press of touch 0 at frame 1: a touch begins somewhere: give x and y"},
    {"MouseNowhere", R"({"actions": [{"frame": 1, "action": "press", "pointer": -1}]})",
     "actions[0]: press of mouse pointer -1 at frame 1: the pointer has no position yet: give x and y"},
    {"TouchScrolls", R"({"actions": [{"frame": 1, "action": "scroll", "dy": 1}]})",
     "actions[0]: scroll of touch 0 at frame 1: only the mouse scrolls"},
    {"ScrollKeysOnPress", R"({"actions": [{"frame": 1, "action": "press", "x": 1, "y": 1, "dy": 1}]})",
     "actions[0]: 'dx' and 'dy' belong to a scroll"},
    {"HugeNumber", R"({"actions": [{"frame": 1, "action": "press", "x": 1e39, "y": 1}]})",
     "actions[0]: 'x' is out of range"},
};

class BadPointerFile : public testing::TestWithParam<BadInput> {};

TEST_P(BadPointerFile, SaysWhatIsWrong) {
    // Caught by hand because the message is checked as well as the type.
    try {
        PointerScript::Parse(GetParam().text, "in.json");
        // Reached when parsing accepts the text. FAIL records the failure and returns from the
        // test, so bad input that passes unnoticed cannot look like success.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPointerFile, testing::ValuesIn(kBadInputs),
                         [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(PointerScript, LoadNamesTheFile) {
    testsupport::TempFolder folder;
    const auto path = folder.Write("clicks.json", R"({"actions": [{"frame": 1, "action": "release"}]})");
    try {
        PointerScript::Load(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // Compared as a whole, unlike the table above: Load must put the path it was given in
        // front of the message.
        EXPECT_EQ(std::string(error.what()), path.string() + ": actions[0]: release of touch 0 at frame 1: it is not down");
    }
    // A file that cannot be opened raises the same type as one with bad content, so callers can
    // handle both in one place.
    EXPECT_THROW(PointerScript::Load(std::filesystem::path(folder.str()) / "missing.json"), std::runtime_error);
}

TEST(PointerScript, FailedAppendKeepsTheScript) {
    PointerScript script;
    script.Press(1, {0, 0});
    PointerScript more;
    // The last argument is the pointer, so this press of touch 1 would be valid in either script.
    more.Press(2, {0, 0}, 1);
    more.Press(3, {0, 0});  // touch 0 is still down in `script`
    // The second script is valid by itself and clashes just when joined to the first. A script
    // built in code raises invalid_argument, which is not a runtime_error like the parser's.
    EXPECT_THROW(script.Append(more), std::invalid_argument);
    // Appending is all or nothing: the press of touch 1, valid and ahead of the clash, must not be
    // left behind, so the size stays 1 and does not become 2.
    EXPECT_EQ(script.Size(), 1u);
}

}  // namespace
