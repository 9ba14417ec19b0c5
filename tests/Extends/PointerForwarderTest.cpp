// Pointer input as scripts see it: the event system playing pointer actions over an interface
// and the Lua functions of PointerExt and DragExt it reaches, in order, with what the record says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Screen.h"
#include "platform/engine/input/PointerScript.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/ui/Button.h"
#include "tests/Extends/ForwarderFixture.h"
#include "tests/support/UILayout.h"

namespace {

// Screen pixels of the interface, all on one overlay canvas:
//   A (0,0)-(100,100); B (200,0)-(300,100) under `glass`, an image with its raycast target off;
//   `cover` over A, no graphic until setEatTouch; C (0,150)-(100,250) with its child D, the
//   lower-left quarter of C, which has no handlers in any case; the button Btn (200,150)-(300,250),
//   its Button component the global `BtnButton`.
class PointerForwarder : public extendstest::ForwarderFixture {
protected:
    // Siblings made later lie on top, so `glass` covers B and `cover` covers A; creating them in
    // another order would change which object a pointer hits.
    PointerForwarder() {
        engine::Screen::SetResolution(400, 300);
        ui = host.World().CreateObject("ui");
        ui->AddComponent<engine::Canvas>();
        Place(Object("A", ui), {0, 0, 100, 100}).AddComponent<engine::Image>();
        Place(Object("B", ui), {200, 0, 100, 100}).AddComponent<engine::Image>();
        auto* glass = Place(Object("glass", ui), {200, 0, 100, 100}).AddComponent<engine::Image>();
        // With its raycast target off, `glass` lets the pointer through to B. The case
        // RaycastTargetOnBlocks switches it on through the global `glassImage`, and B then gets no
        // call.
        glass->SetRaycastTarget(false);
        SetGlobal("glassImage", glass);
        // Left without a component that can be hit, so presses reach A until a script calls
        // setEatTouch(true) on it.
        Place(Object("cover", ui), {0, 0, 100, 100});
        engine::SceneObject& c = Place(Object("C", ui), {0, 150, 100, 100});
        c.AddComponent<engine::Image>();
        // Placed relative to C, which puts D at (0,150)-(50,200) on the screen. The point (10,160)
        // therefore hits D, while (80,230) hits C alone; the hover and bubbling cases depend on
        // that split.
        Place(Object("D", &c), {0, 0, 50, 50}).AddComponent<engine::Image>();
        engine::SceneObject& btn = Place(Object("Btn", ui), {200, 150, 100, 100});
        btn.AddComponent<engine::Image>();
        SetGlobal("BtnButton", btn.AddComponent<engine::Button>());
        // watch attaches one logging function per event, so a log entry such as
        // "A.exit#-1@150,50+90+0:A/-/-" reads as object, event, pointer id, position, signed
        // delta, then the names of pointerEnter, pointerPress and pointerDrag, with "-" for nil.
        // The %+g format prints a sign that also separates the delta from the position. watch and
        // the two event lists are globals because each case's setup runs as a chunk of its own,
        // where the locals `short` and `name` are out of reach.
        host.RunLua(R"(
            local short = {PointerEnter = "enter", PointerExit = "exit", PointerDown = "down", PointerUp = "up",
                           PointerClick = "click", BeginDrag = "begin", Drag = "drag", EndDrag = "end"}
            local function name(object) return object and object.name or "-" end
            pointerOnly = {"PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick"}
            hoverOnly = {"PointerEnter", "PointerExit"}
            function watch(object, events)
                for _, event in ipairs(events or {"PointerEnter", "PointerExit", "PointerDown", "PointerUp",
                                                  "PointerClick", "BeginDrag", "Drag", "EndDrag"}) do
                    object["On" .. event .. "_Lua"](object, function(d)
                        log(string.format("%s.%s#%d@%g,%g%+g%+g:%s/%s/%s", object.name, short[event], d.pointerId,
                            d.position.x, d.position.y, d.delta.x, d.delta.y,
                            name(d.pointerEnter), name(d.pointerPress), name(d.pointerDrag)))
                    end)
                end
            end
        )");
    }
    // The resolution is static state of Screen, not of this host, so it would otherwise carry over
    // into the tests that run next.
    ~PointerForwarder() override { engine::Screen::Reset(); }

    // Hands the object back so that a component can be added in the same expression.
    static engine::SceneObject& Place(engine::SceneObject& object, engine::Rect pixels) {
        testsupport::PlaceInPixels(object, pixels);
        return object;
    }

    // Plays the actions of a pointer file whose frames count from the next frame on, and steps
    // until they are done.
    void Play(const std::string& actions) {
        engine::PointerScript parsed = engine::PointerScript::Parse("{\"actions\": [" + actions + "]}", "case");
        const std::int64_t now = host.World().GetClock().frameCount();
        engine::PointerScript shifted;
        std::int64_t last = now;
        // INT64_MAX makes each parsed action due at once, so this empties the script. Frames are
        // then moved by the current frame count: if the host is at frame 5, an action written for
        // frame 2 is played at frame 7. `last` takes the frame of the action handled last, so the
        // list has to come in frame order.
        for (engine::PointerAction action : parsed.TakeDue(INT64_MAX)) {
            action.frame += now;
            last = action.frame;
            shifted.Add(action);
        }
        host.Events().Play(shifted);
        // One step more than the last action's relative frame: a case ending on frame 3 runs four
        // steps. With no actions `last` stays at `now` and a single frame runs.
        host.Step(1.0f / 60, static_cast<int>(last - now) + 1);
    }

    engine::SceneObject* ui = nullptr;
};

// One row of the table: `setup` is Lua that attaches the slots, `actions` is the inside of a JSON
// array without its brackets, and `calls` holds the log entries in exact order. An empty `calls`
// demands that nothing is logged.
struct PointerCase {
    const char* name;
    const char* setup;
    const char* actions;
    std::vector<std::string> calls;
};

// Leaving out "pointer" means pointer 0, and a release without x and y happens at the last
// position. Deltas count from the previous position even if the move between logged nothing: in
// HoverInAndOut the exit at x 150 shows +90, measured from the silent move to 60. In
// DragPastTheThreshold the move from 10 to 15 starts no drag; the one to 25 logs begin and drag
// together, with the delta +10 of that move and not the 15 since the press. When a drag has begun
// on an object watching both kinds of event, release gives up and end but no click.
const PointerCase kCases[] = {
    {"HoverInAndOut", "watch(A)",
     R"({"frame": 1, "action": "move", "pointer": -1, "x": 50, "y": 50},
        {"frame": 2, "action": "move", "pointer": -1, "x": 60, "y": 50},
        {"frame": 3, "action": "move", "pointer": -1, "x": 150, "y": 50})",
     {"A.enter#-1@50,50+0+0:A/-/-", "A.exit#-1@150,50+90+0:A/-/-"}},
    {"HoverParents", "watch(C, hoverOnly) watch(D, hoverOnly)",
     R"({"frame": 1, "action": "move", "pointer": -1, "x": 10, "y": 160},
        {"frame": 2, "action": "move", "pointer": -1, "x": 80, "y": 230},
        {"frame": 3, "action": "move", "pointer": -1, "x": 150, "y": 230})",
     {"D.enter#-1@10,160+0+0:D/-/-", "C.enter#-1@10,160+0+0:D/-/-", "D.exit#-1@80,230+70+70:D/-/-",
      "C.exit#-1@150,230+70+0:C/-/-"}},
    {"PressReleaseIsOneClick", "watch(A)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 2, "action": "release"})",
     {"A.enter#0@10,10+0+0:A/-/-", "A.down#0@10,10+0+0:A/A/A", "A.up#0@10,10+0+0:A/A/A",
      "A.click#0@10,10+0+0:A/A/A", "A.exit#0@10,10+0+0:A/-/-"}},
    {"DragPastTheThreshold", "watch(A)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10},
        {"frame": 2, "action": "move", "x": 15, "y": 10},
        {"frame": 3, "action": "move", "x": 25, "y": 10},
        {"frame": 4, "action": "move", "x": 30, "y": 12},
        {"frame": 5, "action": "release"})",
     {"A.enter#0@10,10+0+0:A/-/-", "A.down#0@10,10+0+0:A/A/A", "A.begin#0@25,10+10+0:A/A/A",
      "A.drag#0@25,10+10+0:A/A/A", "A.drag#0@30,12+5+2:A/A/A", "A.up#0@30,12+0+0:A/A/A",
      "A.end#0@30,12+0+0:A/A/A", "A.exit#0@30,12+0+0:A/-/-"}},
    {"DragGoesOnOffTheObject", "watch(A, {'BeginDrag', 'Drag', 'EndDrag'})",
     R"({"frame": 1, "action": "press", "x": 90, "y": 10},
        {"frame": 2, "action": "move", "x": 150, "y": 10},
        {"frame": 3, "action": "release", "x": 160, "y": 10})",
     {"A.begin#0@150,10+60+0:-/-/A", "A.drag#0@150,10+60+0:-/-/A", "A.drag#0@160,10+10+0:-/-/A",
      "A.end#0@160,10+10+0:-/-/A"}},
    {"ReleaseOffTheObject", "watch(A, pointerOnly)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10},
        {"frame": 2, "action": "move", "x": 150, "y": 10},
        {"frame": 3, "action": "release"})",
     {"A.enter#0@10,10+0+0:A/-/-", "A.down#0@10,10+0+0:A/A/-", "A.exit#0@150,10+140+0:A/A/-",
      "A.up#0@150,10+0+0:-/A/-"}},
    {"RaycastTargetOffLetsThrough", "watch(B, pointerOnly)",
     R"({"frame": 1, "action": "press", "x": 250, "y": 50}, {"frame": 2, "action": "release"})",
     {"B.enter#0@250,50+0+0:B/-/-", "B.down#0@250,50+0+0:B/B/-", "B.up#0@250,50+0+0:B/B/-",
      "B.click#0@250,50+0+0:B/B/-", "B.exit#0@250,50+0+0:B/-/-"}},
    {"RaycastTargetOnBlocks", "watch(B, pointerOnly) glassImage.raycastTarget = true",
     R"({"frame": 1, "action": "press", "x": 250, "y": 50}, {"frame": 2, "action": "release"})", {}},
    {"EatTouchBlocks", "watch(A, pointerOnly) cover:setEatTouch(true)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 2, "action": "release"})", {}},
    {"EatTouchOffPasses", "watch(A, {'PointerClick'}) cover:setEatTouch(false)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 2, "action": "release"})",
     {"A.click#0@10,10+0+0:A/A/-"}},
    {"ChildBubblesToParent", "watch(C, pointerOnly)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 160}, {"frame": 2, "action": "release"})",
     {"C.enter#0@10,160+0+0:D/-/-", "C.down#0@10,160+0+0:D/C/-", "C.up#0@10,160+0+0:D/C/-",
      "C.click#0@10,160+0+0:D/C/-", "C.exit#0@10,160+0+0:D/-/-"}},
    {"ClickOnlySlotStillClicks", "watch(A, {'PointerClick'})",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 2, "action": "release"})",
     {"A.click#0@10,10+0+0:A/A/-"}},
    {"DragSlotAloneDropsTheRest", "watch(A, {'Drag'})",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10},
        {"frame": 2, "action": "move", "x": 30, "y": 10},
        {"frame": 3, "action": "release"})",
     {"A.drag#0@30,10+20+0:A/-/A"}},
    {"SecondAttachReplaces", "A:OnPointerClick_Lua(function() log('first') end) "
                             "A:OnPointerClick_Lua(function() log('second') end)",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 2, "action": "release"})", {"second"}},
    {"ButtonRunsItsClickList", "BtnButton.onClick:AddListener(function() log('Btn.onClick') end) watch(Btn, hoverOnly)",
     R"({"frame": 1, "action": "press", "x": 250, "y": 200}, {"frame": 2, "action": "release"})",
     {"Btn.enter#0@250,200+0+0:Btn/-/-", "Btn.onClick", "Btn.exit#0@250,200+0+0:Btn/-/-"}},
    {"ButtonNotInteractable", "BtnButton.onClick:AddListener(function() log('Btn.onClick') end) "
                              "BtnButton.interactable = false",
     R"({"frame": 1, "action": "press", "x": 250, "y": 200}, {"frame": 2, "action": "release"})", {}},
    {"SecondTouch", "watch(A, {'PointerDown', 'PointerClick'}) watch(B, {'PointerDown', 'PointerClick'})",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10},
        {"frame": 2, "action": "press", "pointer": 1, "x": 250, "y": 50},
        {"frame": 3, "action": "release"},
        {"frame": 3, "action": "release", "pointer": 1})",
     {"A.down#0@10,10+0+0:A/A/-", "B.down#1@250,50+0+0:B/B/-", "A.click#0@10,10+0+0:A/A/-",
      "B.click#1@250,50+0+0:B/B/-"}},
    {"PressAndReleaseInOneFrame", "watch(A, {'PointerClick'})",
     R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 1, "action": "release"})",
     {"A.click#0@10,10+0+0:A/A/-"}},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test and also serves the plain TEST_F tests below, so
// the parameter is mixed in through WithParamInterface rather than TestWithParam.
class PointerScripts : public PointerForwarder, public testing::WithParamInterface<PointerCase> {};

TEST_P(PointerScripts, CallSlotsInOrder) {
    const PointerCase& c = GetParam();
    // Has to run before Play, since the slots must be attached when the first action arrives.
    host.RunLua(c.setup);
    Play(c.actions);
    std::string expected;
    // Joins the calls with single spaces, the form Log() returns. Comparing the whole text makes
    // an extra, missing or swapped call fail, which a search for single entries would let pass.
    for (const std::string& call : c.calls) expected += (expected.empty() ? "" : " ") + call;
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(Errors().empty());
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PointerScripts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// The handler counts, logs and then raises. A slot dropped after its first error would leave
// "click1" alone in the log; "click1 click2" shows that it stays attached.
TEST_F(PointerForwarder, RaisingClickIsCalledAgainNextClick) {
    host.RunLua(R"(
        clicks = 0
        A:OnPointerClick_Lua(function() clicks = clicks + 1 log("click" .. clicks) error("no luck") end)
    )");
    Play(R"({"frame": 1, "action": "press", "x": 10, "y": 10}, {"frame": 2, "action": "release"},
            {"frame": 3, "action": "press", "x": 10, "y": 10}, {"frame": 4, "action": "release"})");
    EXPECT_EQ(Log(), "click1 click2");
    const std::vector<std::string> errors = Errors();
    // An assertion that ends the test here, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Lua error in OnPointerClick_Lua on 'A'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no luck"), std::string::npos) << errors[0];
}

// The handler keeps its record in the global `record`, so the write below is tried after the event
// is over, outside the slot.
TEST_F(PointerForwarder, RecordReachesLuaReadOnly) {
    host.RunLua(R"(
        A:OnPointerDown_Lua(function(d)
            record = d
            log(string.format("%d %d %s %s %g,%g", d.clickCount, d.button, tostring(d.dragging),
                d.currentHit.object.name, d.currentHit.screenPosition.x, d.pressPosition.y))
        end)
    )");
    Play(R"({"frame": 1, "action": "press", "x": 10, "y": 20}, {"frame": 2, "action": "release"})");
    // clickCount is already 1 during the press, before any release. The two coordinates come from
    // different fields: 10 is the x of the hit's screen position and 20 the y of the press
    // position.
    EXPECT_EQ(Log(), "1 0 false A 10,20");
    // pcall returns false and the message, and select(2, ...) keeps the message. It must name the
    // field, so that a script author can tell which assignment was refused.
    const std::string error = host.Eval<std::string>("select(2, pcall(function() record.clickCount = 5 end))");
    EXPECT_NE(error.find("clickCount"), std::string::npos) << error;
}

}  // namespace
