// Event channels as scripts see them: the order and kinds of a raise, changes to the list during a
// pass, the errors that end one, the listener's enable and disable, and a scene whose listener
// holds a persistent call beside a function a script adds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ForwarderFixture.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/scene/SceneManager.h"
#include "src/Extends/GameEvent.h"
#include "src/Extends/GameEventListener.h"
#include "src/Extends/ReferObjects.h"

namespace {

using Lines = std::vector<std::string>;

// Raises event channels from Lua and checks which listeners answer, in what order and with which
// value. The constructor gives the scripts a channel in the global evt, and the helper below makes
// listeners that register with whatever channel evt holds at that moment. Enabling a listener
// appends it to its channel's list, disabling takes it out, and a raise walks that list from the
// last index down to the first. The tests derive their expected logs from this walk. Logs and
// error lists are emptied by reading them, so a bare call to either just discards what came
// before.
class GameEvents : public extendstest::ForwarderFixture {
protected:
    // Prepares what the chunks share. An object is shown by its name, other values through
    // tostring, so nil can be logged too. In errorOf the idiom "ok and '' or e" works because an
    // empty string counts as true in Lua: success gives an empty string, failure the message.
    GameEvents() {
        SetGlobal("evt", std::make_shared<GameEvent>());
        host.RunLua(R"(
            function show(v)
                if type(v) == 'userdata' then return v.name end
                return tostring(v)
            end
            -- Logs "<name>:<kind>[:<value>]" from each response of the listener.
            function watch(l, name)
                l.response:AddListener(function() log(name .. ':none') end)
                l.responseInt:AddListener(function(v) log(name .. ':int:' .. v) end)
                l.responseBool:AddListener(function(v) log(name .. ':bool:' .. tostring(v)) end)
                l.responseString:AddListener(function(v) log(name .. ':string:' .. v) end)
                l.responseFloat:AddListener(function(v) log(name .. ':float:' .. v) end)
                l.responseObject:AddListener(function(v) log(name .. ':object:' .. show(v)) end)
            end
            function errorOf(f) local ok, e = pcall(f) return ok and '' or e end
        )");
    }

    // An object named `name` whose listener follows evt, watched; the listener is the global
    // "<name>l", the object the global `name`.
    GameEventListener& Listener(const std::string& name) {
        engine::SceneObject& object = Object(name);
        // The object is inactive while the component is added, so that Event is set before the
        // listener is first enabled. Enabled without a channel it would log a null reference and
        // not register.
        object.SetActive(false);
        auto* listener = object.AddComponent<GameEventListener>();
        listener->Event = host.Eval<std::shared_ptr<GameEvent>>("evt");
        // Registers the listener with the channel, so the order of calls to this helper is the
        // order of the list.
        object.SetActive(true);
        SetGlobal(name + "l", listener);
        host.RunLua("watch(" + name + "l, '" + name + "')");
        return *listener;
    }
};

// One raise and its expected log; the chunk may first change the registrations.
struct RaiseCase {
    const char* name;
    std::vector<std::string> listeners;  // registered in this order
    const char* chunk;
    const char* log;
};

// Lets GoogleTest show a failing parameter by its name instead of dumping the bytes of the struct.
// It has to be in the namespace of RaiseCase to be found.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class GameEventRaise : public GameEvents, public testing::WithParamInterface<RaiseCase> {};

TEST_P(GameEventRaise, CallsTheResponseOfItsKindFromLastToFirst) {
    const RaiseCase& c = GetParam();
    for (const std::string& name : c.listeners) Listener(name);
    host.RunLua(c.chunk);
    EXPECT_EQ(Log(), c.log);
}

// RaiseInt cuts 3.9 down to 3. The list may hold a listener more than once: after a second
// registration a raise calls it twice, and unregistering takes out a single entry. OnEventRaised
// called from a script picks the response by the Lua type of its argument, so 2 goes to the float
// response and never to the int one, while '2' stays a string.
const RaiseCase kRaiseCases[] = {
    {"NoListeners", {}, "evt:Raise()", ""},
    {"LastRegisteredFirst", {"A", "B", "C"}, "evt:Raise()", "C:none B:none A:none"},
    {"Int", {"A", "B"}, "evt:RaiseInt(3.9)", "B:int:3 A:int:3"},
    {"Bool", {"A"}, "evt:RaiseBool(false)", "A:bool:false"},
    {"String", {"A"}, "evt:RaiseString('hi')", "A:string:hi"},
    {"Float", {"A"}, "evt:RaiseFloat(0.5)", "A:float:0.5"},
    {"Object", {"A", "B"}, "evt:RaiseObject(A)", "B:object:A A:object:A"},
    {"NilObject", {"A"}, "evt:RaiseObject(nil)", "A:object:nil"},
    {"RegisteredTwiceRunsTwice", {"A"}, "evt:RegisterListener(Al) evt:Raise()", "A:none A:none"},
    {"UnregisterTakesOneOccurrence", {"A"}, "evt:RegisterListener(Al) evt:UnRegisterListener(Al) evt:Raise()", "A:none"},
    {"UnregisterAbsentDoesNothing", {"A"}, "evt:UnRegisterListener(SceneObject.New():AddComponent('GameEventListener'))", ""},
    {"ScriptNumberIsAFloat", {"A"}, "Al:OnEventRaised(2)", "A:float:2"},
    {"ScriptString", {"A"}, "Al:OnEventRaised('2')", "A:string:2"},
    {"ScriptBool", {"A"}, "Al:OnEventRaised(true)", "A:bool:true"},
    {"ScriptObject", {"A"}, "Al:OnEventRaised(A)", "A:object:A"},
    {"ScriptNothing", {"A"}, "Al:OnEventRaised()", "A:none"},
};

// Uses the case name as the test name, so names in the table must be unique and consist of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, GameEventRaise, testing::ValuesIn(kRaiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEvents, ChangesDuringAPassFollowTheDownwardWalk) {
    struct Case {
        const char* name;
        const char* setup;  // run after listeners A, B and C are registered
        const char* log;    // of two raises
    };
    // The list starts as A, B, C at indices 0 to 2. D is appended at index 3, above the walk, and
    // waits for the next raise. When B leaves during its own call, A still sits at index 0, next
    // in line. When C at index 2 removes A, the list becomes B, C, so index 1 is C once more,
    // followed by B at 0.
    const Case cases[] = {
        {"RegisteredDuringThePassWaitsForTheNext",
         "once = true Al.response:AddListener(function() if once then once = false evt:RegisterListener(Dl) end end)",
         "C:none B:none A:none | D:none C:none B:none A:none"},
        {"SelfDisableDoesNotDisturb", "Bl.response:AddListener(function() Bl.enabled = false end)",
         "C:none B:none A:none | C:none A:none"},
        {"RemovingOneNotYetCalledCallsTheLastOneAgain",
         "once = true Cl.response:AddListener(function() if once then once = false evt:UnRegisterListener(Al) end end)",
         "C:none C:none B:none | C:none B:none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new channel for each case; listeners made afterwards read evt and start from an empty
        // list.
        host.RunLua("evt = GameEvent.New()");
        for (const char* name : {"A", "B", "C"}) Listener(name);
        Listener("D");
        // D must exist for the first setup but not be in the list yet.
        host.RunLua("Dl.enabled = false");
        Log();
        host.RunLua(c.setup);
        host.RunLua("evt:Raise() log('|') evt:Raise()");
        EXPECT_EQ(Log(), c.log);
        for (const char* name : {"A", "B", "C", "D"}) host.World().DestroyImmediate(host.World().Find(name));
    }
}

TEST_F(GameEvents, ErrorsEndThePassAndReachTheScript) {
    struct Case {
        const char* name;
        const char* setup;
        const char* raise;
        const char* error;  // the start of the message
        const char* log;
    };
    // C is called first, so its entry in a log shows how far the pass got. In the first case C
    // removes A and B during its call at index 2; the list then holds C alone, and index 1 is
    // beyond its count of 1. The nil entry sits at index 3, the first one visited, so nothing is
    // logged. The failing Lua function was added to B after the logging one, so B still logs
    // before the error.
    const Case cases[] = {
        {"TwoRemovalsInOneCall", "Cl.response:AddListener(function() evt:UnRegisterListener(Al) evt:UnRegisterListener(Bl) end)",
         "evt:Raise()", "GameEvent.Raise: index out of range: 1 (count 1)", "C:none"},
        {"RegisteredNil", "evt:RegisterListener(nil)", "evt:RaiseInt(1)",
         "GameEvent.RaiseInt: null reference: entry 3 of eventListeners is not set", ""},
        {"UnsetResponse", "Bl.responseString = nil", "evt:RaiseString('x')",
         "GameEventListener.OnEventRaised: null reference: responseString is not set", "C:string:x"},
        {"FailingLuaFunction", "Bl.responseBool:AddListener(function() error('boom') end)", "evt:RaiseBool(true)", "",
         "C:bool:true B:bool:true"},
        {"UnsetList", "evt.eventListeners = nil", "evt:Raise()", "GameEvent.Raise: null reference: eventListeners is not set", ""},
        {"OtherArgument", "", "Al:OnEventRaised({})", "invalid arguments to method: GameEventListener.OnEventRaised", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.RunLua("evt = GameEvent.New()");
        for (const char* name : {"A", "B", "C"}) Listener(name);
        Log();
        host.RunLua(c.setup);
        const auto error = host.Eval<std::string>(std::string("errorOf(function() ") + c.raise + " end)");
        // rfind with position 0 tests for a prefix, so the tail of a message may vary.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // The text of the Lua error need not open the message, so it is looked for anywhere in it.
        if (std::string(c.name) == "FailingLuaFunction") EXPECT_NE(error.find("boom"), std::string::npos) << error;
        EXPECT_EQ(Log(), c.log) << "the listeners after the failure are not called";
        for (const char* name : {"A", "B", "C"}) host.World().DestroyImmediate(host.World().Find(name));
        // Drops the errors left by this case so they don't carry over into later ones.
        Errors();
    }
}

TEST_F(GameEvents, ListenersFollowTheirChannelWhileEnabled) {
    Listener("A");
    Listener("B");
    // Toggling A turns the list from A, B into B, A, and the walk from the end then begins with A.
    host.RunLua("Al.enabled = false Al.enabled = true evt:Raise()");
    EXPECT_EQ(Log(), "A:none B:none") << "re-enabling moves a listener to the end";
    EXPECT_EQ(host.Eval<int>("evt.eventListeners.Count"), 2);
    // List indices start at 0 here, so 1 is the last entry. rawequal bypasses any equality
    // metamethod: Lua gets the identical userdata for the same object.
    EXPECT_TRUE(host.Eval<bool>("rawequal(evt.eventListeners[1], Al) and rawequal(Al.Event, evt)"));

    // Changed while enabled: the first channel keeps the listener, since disabling leaves the second.
    host.RunLua("other = GameEvent.New() Al.Event = other Al.enabled = false evt:Raise()");
    // A still answers although it is disabled: a raise goes by the list alone and does not look at
    // the enabled state.
    EXPECT_EQ(Log(), "A:none B:none");
    EXPECT_EQ(host.Eval<int>("other.eventListeners.Count"), 0);

    Errors();
    // Both failures are logged and not thrown into the script, so the chunk runs on from the
    // failed enable to the disable.
    host.RunLua("Al.Event = nil Al.enabled = true Al.enabled = false");
    EXPECT_EQ(Errors(), (Lines{"Exception in GameEventListener.OnEnable on 'A': GameEventListener.OnEnable: null reference: "
                               "Event is not set",
                               "Exception in GameEventListener.OnDisable on 'A': GameEventListener.OnDisable: null "
                               "reference: Event is not set"}));
    EXPECT_EQ(host.Eval<int>("GameEvent.New().eventListeners.Count"), 0);
    EXPECT_EQ(host.Eval<std::string>("tostring(Response.New())"), "Response");
}

// A component with an operation a stored event can call, writing to the log scripts share.
class Scoreboard : public engine::Behaviour {
public:
    // Static because the scene loader creates the component and the test has no instance to set it
    // on. It must be set before Show runs, as calling an empty std::function throws.
    static inline std::function<void(std::string)> log;
    void Show(const std::string& score) { log("board:" + score); }
};

TEST_F(GameEvents, PersistentCallsRunBeforeFunctionsAScriptAdds) {
    host.RunLua("function native(line) log(line) end");
    // Goes through the Lua log function, so lines from C++ and from scripts land in one log and
    // their order can be compared.
    Scoreboard::log = host.Eval<std::function<void(std::string)>>("native");
    // The scene refers to the type and the method by these strings, so they have to be registered
    // before it is loaded.
    engine::ComponentRegistry::Register<Scoreboard>("Scoreboard").Callable("Show", &Scoreboard::Show);
    host.Game().Write("Resources/events/score.json", R"({"type": "GameEvent"})");
    // Ear and Mouth name the same asset and so get one shared channel. The dynamic call hands the
    // raised string on to Show. In ReferObjects, names and monos run in parallel, so score stands
    // for the first entry of monos.
    host.Game().Write("scenes/Game.json", R"({"objects": [
        {"name": "Board", "components": [{"type": "Scoreboard", "id": "board"}]},
        {"name": "Ear", "components": [{"type": "GameEventListener", "fields": {
            "Event": {"asset": "events/score.json"},
            "responseString": [{"target": "board", "method": "Show", "dynamic": true}]}}]},
        {"name": "Mouth", "components": [{"type": "ReferObjects", "fields": {
            "names": ["score"], "monos": [{"asset": "events/score.json"}]}}]}]})");
    engine::SceneManager scenes(host.World());
    scenes.LoadScene("Game", engine::LoadSceneMode::Additive);
    SetGlobal("ear", host.World().Find("Ear")->GetComponent<GameEventListener>());
    SetGlobal("mouth", host.World().Find("Mouth")->GetComponent<ReferObjects>());

    host.RunLua(R"(
        function heard(score) log('script:' .. score) end
        ear.responseString:AddListener(heard)
        mouth:Get('score'):RaiseString('10'))");
    EXPECT_EQ(Log(), "board:10 script:10") << "the raiser and the listener share the channel the scene names";
    // Removing the script's function leaves the stored call in place, which alone answers the
    // second raise.
    host.RunLua("ear.responseString:RemoveListener(heard) mouth:Get('score'):RaiseString('11')");
    EXPECT_EQ(Log(), "board:11");
    EXPECT_EQ(host.Eval<int>("ear.responseString:GetPersistentEventCount()"), 1);
    // The static member outlives the fixture, while the function it wraps belongs to the fixture's
    // Lua state.
    Scoreboard::log = nullptr;
}

}  // namespace
