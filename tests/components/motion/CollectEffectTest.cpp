// The currency collect effects as scripts start them, stepped over frames of a quarter second
// with a seeded random generator.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "tests/components/motion/MotionFixture.h"

namespace {

constexpr float kFrame = 0.25f;

// The fixture keeps the scene in Lua globals: newCase() builds a fresh host and templates, start()
// launches an effect on the host, and state(), holders(), icons() and bursts() read back what it
// made. Tests alternate between stepping the host and evaluating these helpers. RootCopies() looks
// from C++ at the scene root, which the Lua helpers do not cover.
class CollectEffects : public motiontest::MotionFixture {
protected:
    CollectEffects() {
        // F and T are the start and end points of the effects. newCase() has to run before
        // start(), since it creates the objects start() uses; it also puts the time scale back to
        // 1, which one case sets to 0, and reseeds the generator so that a case does not depend on
        // those before it. In state(), "3/0/3/1/1" means three icons, none active, three bursts,
        // one callback and one holder. along(k) is the point a share k of the way: along(1 / 4) is
        // (3, 0.75, 3.5).
        host.RunLua(R"lua(
            F, T = V(1, 2, 3), V(9, -3, 5)
            function newCase()
                for _, o in ipairs({effectHost, fly, bomb}) do
                    if not Object.IsNull(o) then Object.DestroyImmediate(o) end
                end
                effectHost, fly, bomb = SceneObject.New("host"), SceneObject.New("fly"), SceneObject.New("bomb")
                done, Time.timeScale = 0, 1
                Random.InitState(5)
            end
            function start(kind, ...)
                local effect = kind == "Range" and RandomRangeCollect.getRandomRangeCollect(effectHost)
                    or RandomSpeedCollect.getRandomSpeedCollect(effectHost)
                effect:BoombToCollectCurrency(fly, bomb, ...)
            end
            function holders()
                local out, t = {}, effectHost.transform
                for i = 0, t.childCount - 1 do
                    if t:GetChild(i).sceneObject.name == "parentOfCurrency" then out[#out + 1] = t:GetChild(i) end
                end
                return out
            end
            local function parts(prefix)
                local out = {}
                for _, h in ipairs(holders()) do
                    for i = 0, h.childCount - 1 do
                        local c = h:GetChild(i)
                        if c.sceneObject.name:sub(1, #prefix) == prefix then out[#out + 1] = c end
                    end
                end
                return out
            end
            function icons() return parts("fly") end
            function bursts() return parts("bomb") end
            local function active(list)
                local n = 0
                for _, t in ipairs(list) do if t.sceneObject.activeSelf then n = n + 1 end end
                return n
            end
            -- "icons/active icons/bursts/callbacks/holders"
            function state()
                return string.format("%d/%d/%d/%d/%d", #icons(), active(icons()), #bursts(), done, #holders())
            end
            function near(a, b) return math.abs(a.x - b.x) < 1e-4 and math.abs(a.y - b.y) < 1e-4 and math.abs(a.z - b.z) < 1e-4 end
            function allAt(list, p)
                for _, t in ipairs(list) do if not near(t.position, p) then return false end end
                return #list > 0
            end
            function along(k) return V(F.x + (T.x - F.x) * k, F.y + (T.y - F.y) * k, F.z + (T.z - F.z) * k) end
            function scattered(range)
                for _, t in ipairs(icons()) do
                    local p = t.position
                    if p.z ~= F.z or math.sqrt((p.x - F.x) ^ 2 + (p.y - F.y) ^ 2) > range + 1e-4 then return false end
                end
                return #icons() > 0
            end
        )lua");
        SetGlobal("rootCopies", std::function<int()>([this] { return RootCopies(); }));
    }

    template <class V>
    void SetGlobal(const std::string& name, const V& value) {
        // The chunk returns a setter that is then called with the value, so the value travels as a
        // call argument and needs no text form. The name is pasted into the source and must be
        // something Lua can assign to.
        host.RunLua("return function(v) " + name + " = v end").at(0).As<lua::Function>().Call(value);
    }

    // The inactive template copies an effect keeps at the scene root.
    int RootCopies() {
        int copies = 0;
        for (engine::SceneObject* root : host.World().GetRootObjects()) {
            if (root->GetName() == "fly(Clone)" || root->GetName() == "bomb(Clone)") ++copies;
        }
        return copies;
    }
};

// One expectation: the Lua expression must give this text once the given number of frames has
// passed.
struct Checkpoint {
    // Frames must not decrease within a case, because the loop only steps forward. Equal numbers
    // are checked at the same moment, and 0 means straight after the call, before any step.
    int frame;  // frames after the call
    const char* expression;
    const char* value;
};

struct Case {
    const char* name;
    // Lua source run once after newCase(); it may hold several statements, as in the cases that
    // change the time scale or destroy the templates.
    const char* call;
    std::vector<Checkpoint> checks;
};

TEST_F(CollectEffects, EdgeCases) {
    // After F and T, a Range call takes the scatter range, scatter speed, pause, flight speed,
    // stagger and callback; a Speed call takes three start speeds, the flight time, stagger and
    // callback. In "no start speed" the flight time is 1 s and the call itself moves the icon by a
    // frame, so frame 0 shows (0.25 / 1)² = 1/16 of the way and frame 3 shows the end. In "two
    // effects at once", "011" reads as no holders and one call of each callback.
    const Case cases[] = {
        // count 0: the callback after the pause (Range) or at once (Speed); the holder 1 s later.
        {"no icons, range", "start('Range', 0, F, T, 1, 10, 0.5, 10, 0.1, count)",
         {{0, "state()", "0/0/0/0/1"}, {1, "done", "0"}, {2, "done", "1"}, {5, "#holders()", "1"},
          {6, "#holders()", "0"}}},
        {"no icons, speed", "start('Speed', 0, F, T, 1, 1, 1, 1, 0.1, count)",
         {{0, "state()", "0/0/0/1/1"}, {3, "#holders()", "1"}, {4, "#holders()", "0"}}},
        // A negative count counts as 0.
        {"negative count", "start('Speed', -3, F, T, 1, 1, 1, 1, 0, count)", {{0, "state()", "0/0/0/1/1"}}},
        {"count truncated", "start('Speed', 2.9, F, T, 1, 1, 1, 1, 0, count)", {{0, "#icons()", "2"}}},
        {"range 0 leaves the icons at from", "start('Range', 3, F, T, 0, 10, 0.5, 10, 0, count)",
         {{0, "state()", "3/3/0/0/1"}, {0, "allAt(icons(), F)", "true"}, {1, "allAt(icons(), F)", "true"}}},
        {"deltaTime 0 makes every icon in the call", "start('Speed', 4, F, T, 1, 1, 1, 1, 0, count)",
         {{0, "#icons()", "4"}}},
        {"deltaTime staggers on real time", "start('Speed', 4, F, T, 1, 1, 1, 1, 0.25, count)",
         {{0, "#icons()", "0"}, {1, "#icons()", "2"}, {2, "#icons()", "3"}, {3, "#icons()", "4"}}},
        {"usetime 0 bursts at from at once", "start('Speed', 3, F, T, 1, 1, 1, 0, 0, count)",
         {{0, "state()", "3/0/3/1/1"}, {0, "allAt(bursts(), F)", "true"}}},
        // At rest the path is from + (to - from)(t/T)²; the icon rests a frame on `to`.
        {"no start speed", "start('Speed', 1, F, T, 0, 0, 0, 1, 0, count)",
         {{0, "near(icons()[1].position, along(1 / 16))", "true"},
          {1, "near(icons()[1].position, along(1 / 4))", "true"},
          {2, "near(icons()[1].position, along(9 / 16))", "true"},
          {3, "near(icons()[1].position, T) and state()", "1/1/0/0/1"},
          {4, "state()", "1/0/1/0/1"},
          {4, "allAt(bursts(), T)", "true"}}},
        {"flights end on to, scatter keeps from's z", "start('Range', 5, F, T, 3, 20, 1, 20, 0, count)",
         {{1, "scattered(3)", "true"}, {1, "state()", "5/5/0/0/1"}, {12, "state()", "5/0/5/1/1"},
          {12, "allAt(icons(), T) and allAt(bursts(), T)", "true"}}},
        {"random speeds end on to", "start('Speed', 5, F, T, 4, 4, 4, 0.5, 0, count)",
         {{0, "near(icons()[1].position, icons()[2].position)", "false"}, {6, "state()", "5/0/5/1/1"},
          {6, "allAt(icons(), T)", "true"}}},
        // A speed of 0 or less puts the icon on its end point at once.
        {"no speed is instant", "start('Range', 2, F, T, 1, 0, 0.25, -1, 0, count)",
         {{0, "scattered(1)", "true"}, {1, "state()", "2/0/2/1/1"}, {1, "allAt(bursts(), T)", "true"},
          {5, "#holders()", "0"}}},
        {"time scale 0 holds motion, not the stagger",
         "start('Speed', 3, F, T, 1, 1, 1, 1, 0.25, count) Time.timeScale = 0",
         {{3, "#icons()", "3"}, {6, "allAt(icons(), F) and state()", "3/3/0/0/1"}}},
        {"templates destroyed after the call",
         "start('Range', 3, F, T, 2, 20, 0.25, 20, 0.25, count) Object.DestroyImmediate(fly) Object.DestroyImmediate(bomb)",
         {{12, "state()", "3/0/3/1/1"}, {20, "#holders()", "0"}}},
        {"no callback", "start('Speed', 1, F, T, 1, 1, 1, 0, 0, nil)", {{3, "#holders()", "1"}, {4, "#holders()", "0"}}},
        {"two effects at once",
         "start('Speed', 2, F, T, 0, 0, 0, 0.5, 0, function() a = (a or 0) + 1 end) "
         "start('Speed', 2, F, T, 0, 0, 0, 1, 0, function() b = (b or 0) + 1 end)",
         {{0, "#holders()", "2"}, {4, "tostring(a) .. tostring(b)", "1nil"}, {6, "tostring(a) .. tostring(b)", "11"},
          {8, "#holders()", "1"}, {12, "#holders() .. a .. b", "011"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a and b count the callbacks of the case with two effects; they are cleared so that
        // tostring() shows "nil" until a callback has run.
        host.RunLua("newCase() a, b = nil, nil");
        host.Step(kFrame);  // so the first step inside the call moves by a known frame time
        host.RunLua(c.call);
        int frame = 0;
        for (const Checkpoint& check : c.checks) {
            // The counter carries over between checks, so checks at frames 1, 2 and 5 step once,
            // once and three times.
            for (; frame < check.frame; ++frame) host.Step(kFrame);
            EXPECT_EQ(Eval(check.expression), check.value) << "frame " << frame << ": " << check.expression;
        }
        EXPECT_TRUE(Errors().empty());
        host.Step(kFrame, 24);  // what is left of the effect ends before the next case
    }
}

// The flight staggers the icons in the order they finished scattering, not the order they were
// made: sorted by when each came to rest, they take off one stagger (two frames) apart.
TEST_F(CollectEffects, FlightFollowsTheScatterFinishOrder) {
    // A pause of 5 s leaves a wide gap between scattering and flight. record() stores each icon's
    // position as text per frame, and an icon not made yet has no entry. orders() takes an icon's
    // position at the pause frame as its resting place: the first frame with that text is when it
    // came to rest, and the first later frame with another is when it took off.
    host.RunLua(R"lua(
        newCase()
        start('Range', 5, F, T, 4, 2, 5, 100, 0.5, count)
        history = {}
        function record(frame)
            for i, t in ipairs(icons()) do
                history[i] = history[i] or {}
                history[i][frame] = fmt(t.position)
            end
        end
        -- Icon numbers (in the order made) sorted by a frame of theirs, ties by number.
        local function sortedBy(frameOf)
            local order = {}
            for i = 1, #history do order[i] = i end
            table.sort(order, function(x, y)
                if frameOf[x] ~= frameOf[y] then return frameOf[x] < frameOf[y] end
                return x < y
            end)
            return table.concat(order, " ")
        end
        function orders(pause, last)
            local rested, flew = {}, {}
            for i, h in ipairs(history) do
                for frame = 1, pause do
                    if h[frame] == h[pause] then rested[i] = frame break end
                end
                for frame = pause + 1, last do
                    if h[frame] ~= h[pause] then flew[i] = flew[i] or frame end
                end
            end
            return sortedBy(rested), sortedBy(flew), flew
        end
    )lua");
    // This frame has to lie in the gap, since both orders are measured against the positions at
    // it. Changes to the range, speeds, stagger or pause in the call above may move the gap.
    constexpr int kPause = 25;  // all have scattered, none has left
    constexpr int kLast = 60;
    for (int frame = 1; frame <= kLast; ++frame) {
        host.Step(kFrame);
        // Recording follows the step, so entry 1 holds the positions after the first frame; the
        // state right after the call is not recorded.
        host.RunLua("record(" + std::to_string(frame) + ")");
    }
    const auto results = host.RunLua("local r, f, flew = orders(" + std::to_string(kPause) + ", " +
                                     std::to_string(kLast) + ") return r, f, #flew");
    const std::string rested = results.at(0).As<std::string>(), flew = results.at(1).As<std::string>();
    EXPECT_EQ(flew, rested);
    // If both orders were the order of making, the comparison above would also hold for a flight
    // that ignores when icons came to rest. Another seed or other arguments may bring that about,
    // and this line would then fail.
    EXPECT_NE(rested, "1 2 3 4 5");  // the seed makes the two orders differ
    // A takeoff frame was found for each of the five icons, so the flight order compared above is
    // not built from missing entries.
    EXPECT_EQ(results.at(2).As<int>(), 5);
    EXPECT_EQ(Eval("done"), "1");
}

// Deactivating or destroying the host stops the effect for good: no callback, and the template
// copies at the root go; a deactivated host keeps its holder.
TEST_F(CollectEffects, HostGoneStopsTheEffect) {
    for (const char* stop : {"effectHost:SetActive(false)", "Object.Destroy(effectHost)"}) {
        SCOPED_TRACE(stop);
        // With a stagger, a pause and a flight still ahead, the effect is in the middle of its
        // work when the host goes two frames later.
        host.RunLua("newCase() start('Range', 3, F, T, 2, 4, 0.25, 4, 0.25, count)");
        host.Step(kFrame, 2);
        // One copy of each template must exist first; otherwise the count of 0 after the stop
        // would prove nothing.
        EXPECT_EQ(RootCopies(), 2);
        host.RunLua(stop);
        // 30 frames are 7.5 s, long enough for a callback that was merely delayed to show up.
        host.Step(kFrame, 30);
        EXPECT_EQ(Eval("done"), "0");
        EXPECT_EQ(RootCopies(), 0);
        const bool deactivated = std::string(stop).find("SetActive") != std::string::npos;
        // The null test comes first because holders() reads the host's transform, which a
        // destroyed host cannot give; with "and" and "or", Lua skips that call when the host is
        // gone.
        EXPECT_EQ(Eval("Object.IsNull(effectHost) and 'gone' or #holders()"), deactivated ? "1" : "gone");
        // Activating the host again must not resume the effect: after another 7.5 s there is still
        // no callback, and the holder left behind stays.
        if (deactivated) {
            host.RunLua("effectHost:SetActive(true)");
            host.Step(kFrame, 30);
            EXPECT_EQ(Eval("done .. ' ' .. #holders()"), "0 1");
        }
    }
    EXPECT_TRUE(Errors().empty());
}

// A callback that raises is reported; the effect still lingers and removes its holder.
TEST_F(CollectEffects, FailingCallbackIsReportedAndTheHolderStillGoes) {
    // With a flight time and stagger of 0 the callback runs inside the call, so its error is there
    // before the first step. It has to be logged and not passed on to the script that started the
    // effect.
    host.RunLua("newCase() start('Speed', 1, F, T, 1, 1, 1, 0, 0, function() error('no purse') end)");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Lua error in BoombToCollectCurrency callback on 'host': "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no purse"), std::string::npos) << errors[0];
    // The holder stays for a second after the callback, four frames: still there after three, gone
    // after the fourth.
    host.Step(kFrame, 3);
    EXPECT_EQ(Eval("#holders()"), "1");
    host.Step(kFrame);
    EXPECT_EQ(Eval("#holders()"), "0");
}

TEST_F(CollectEffects, CallsThatCannotStart) {
    host.RunLua("newCase() range = RandomRangeCollect.getRandomRangeCollect(effectHost)");
    // The colon call passes the object as the first argument, so the ten written here count as 11.
    // The full form has 12, callback included, which is why a call without a callback has to pass
    // an explicit nil.
    ExpectError("range:BoombToCollectCurrency(fly, bomb, 1, F, T, 1, 1, 1, 1, 0)",
                "no form of RandomRangeCollect.BoombToCollectCurrency takes 11 arguments");
    ExpectError("range:BoombToCollectCurrency(fly, bomb, 1, F, T, 1, 1, 1, 1, 0, count, 1)",
                "no form of RandomRangeCollect.BoombToCollectCurrency takes 13 arguments");
    // The callback is the eleventh value in the brackets but argument 12 once the object is
    // counted.
    ExpectError("range:BoombToCollectCurrency(fly, bomb, 1, F, T, 1, 1, 1, 1, 0, 'count')", "bad argument #12");
    ExpectError("range:BoombToCollectCurrency(nil, bomb, 1, F, T, 1, 1, 1, 1, 0, count)",
                "BoombToCollectCurrency: flyTemplate is missing");
    ExpectError("RandomSpeedCollect.getRandomSpeedCollect(effectHost):BoombToCollectCurrency(fly, nil, 1, F, T, 1, 1, 1, 1, 0, count)",
                "BoombToCollectCurrency: bombTemplate is missing");
    // An inactive host must refuse the call. It is activated again afterwards, before the final
    // checks.
    host.RunLua("effectHost:SetActive(false)");
    ExpectError("range:BoombToCollectCurrency(fly, bomb, 1, F, T, 1, 1, 1, 1, 0, count)", "active");
    host.RunLua("effectHost:SetActive(true)");
    // The refused calls must leave nothing behind: no holder, no callback run and, by the next
    // check, no template copies at the root.
    EXPECT_EQ(Eval("#holders() .. ' ' .. done"), "0 0");
    EXPECT_EQ(RootCopies(), 0);
}

// The get-or-add functions hand out the component already there; the two kinds are apart.
TEST_F(CollectEffects, GetOrAddReturnsTheComponentOnTheObject) {
    host.RunLua("newCase()");
    // rawequal compares the Lua values themselves, without any equality metamethod, so both calls
    // have to hand out the very same value and not two handles to one component.
    EXPECT_EQ(Eval("rawequal(RandomRangeCollect.getRandomRangeCollect(effectHost), "
                   "RandomRangeCollect.getRandomRangeCollect(effectHost))"),
              "true");
    EXPECT_EQ(Eval("rawequal(RandomSpeedCollect.getRandomSpeedCollect(effectHost), "
                   "effectHost:GetComponent('RandomSpeedCollect'))"),
              "true");
    // Three get-or-add calls have been made by now, two for Range and one for Speed, and they may
    // have added just one component of each kind.
    EXPECT_EQ(Eval("#effectHost:GetComponents('Behaviour')"), "2");
}

}  // namespace
