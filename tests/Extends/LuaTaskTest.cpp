// Behaviour-tree tasks whose events are Lua module functions, and the shared variables of Lua
// values, driven by trees that scripts build (or a scene holds). The modules are in lua/bt/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/behaviour/BehaviourTree.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/scene/SceneManager.h"
#include "src/Extends/ExtendsComponents.h"
#include "src/Extends/LuaAction.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::TaskStatus;
using extendstest::ForwarderFixture;

constexpr float kStep = 0.02f;  // one fixed step per frame

// `require` counts its calls by path; task(class, path), seq(...) and tree(root[, object]) build trees.
constexpr const char* kHelpers = R"(
    seen, requires = {}, {}
    local plain = require
    function require(path) requires[#requires + 1] = path return plain(path) end
    function task(class, path) local t = class.New() t.ScriptPath = path return t end
    function seq(...)
        local s = Sequence.New()
        for _, child in ipairs({...}) do s:AddChild(child) end
        return s
    end
    function tree(root, object)
        local t = (object or SceneObject.New("tree")):AddComponent("BehaviourTree")
        t.root = root
        return t
    end
)";

// Tests build trees from Lua with the helpers above, step the host and compare what the modules
// logged. The tables caches of LuaAction and LuaConditional are static and outlive a test, so both
// the constructor and the destructor empty them; otherwise a module cached by one test would
// change the require counts of the next.
class LuaTasks : public ForwarderFixture {
protected:
    LuaTasks() {
        engine::EngineComponents::Register();
        Extends::RegisterComponents();
        for (const auto& file : std::filesystem::directory_iterator(GAMEHOST_SOURCE_DIR "/tests/Extends/lua/bt")) {
            host.WriteScript("bt/" + file.path().stem().string(), engine::ReadFileText(file.path()));
        }
        LuaAction::clearTables();
        LuaConditional::tables = std::make_shared<LuaConditional::Tables>();
        // The helpers replace the global require, so they must run before a task wakes, or its
        // call would not be counted.
        host.RunLua(kHelpers);
    }
    ~LuaTasks() override {
        LuaAction::clearTables();
        LuaConditional::tables = std::make_shared<LuaConditional::Tables>();
    }

    // Reading does not empty this list, unlike Log(), so expected values grow through a test and a
    // repeated path means a repeated call.
    std::string Requires() { return host.Eval<std::string>("table.concat(requires, ' ')"); }
    engine::BehaviourTree& Tree(const std::string& global) { return *host.Eval<engine::BehaviourTree*>(global); }
    // The status of the root's first child.
    TaskStatus FirstStatus(const std::string& global) { return Tree(global).GetRoot()->Children().at(0)->Status(); }
};

TEST_F(LuaTasks, TasksOfOnePathShareOneRequire) {
    host.RunLua(R"(
        a, b = task(LuaAction, "bt.counter"), task(LuaAction, "bt.counter")
        local both = Parallel.New()
        both:AddChild(a)
        both:AddChild(b)
        tree(both))");
    host.Step();
    EXPECT_EQ(host.Eval<int>("loads"), 1);
    EXPECT_EQ(Requires(), "bt.counter");
    // Sharing the module's table does not merge the tasks: the functions get the very task they
    // run for.
    EXPECT_TRUE(host.Eval<bool>("#seen == 2 and rawequal(seen[1], a) and rawequal(seen[2], b)"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, UpdateAnswersTheStatus) {
    struct Case {
        const char* module;
        const char* log;  // over two frames; "next" starts when the sequence moves on
        TaskStatus status;
        const char* error;  // in each frame's console error
    };
    // Success lets the sequence go on to bt.next; Running keeps it on the first child, which is
    // called once a frame. An answer that is not a TaskStatus leaves the task Running, with an
    // error in both frames. bt.none leaves its task Inactive, and bt.next does not start.
    const Case cases[] = {
        {"bt.none", "", TaskStatus::Inactive, nullptr},
        {"bt.success", "success next", TaskStatus::Success, nullptr},
        {"bt.running", "running running", TaskStatus::Running, nullptr},
        {"bt.status_nil", "nil nil", TaskStatus::Running, "bt.status_nil.OnUpdate: invalid cast: nil is not a TaskStatus"},
        {"bt.text", "text text", TaskStatus::Running, "bt.text.OnUpdate: invalid cast: a string is not a TaskStatus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        host.RunLua(std::string("t = tree(seq(task(LuaAction, '") + c.module + "'), task(LuaAction, 'bt.next')))");
        host.Step(kStep, 2);
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(FirstStatus("t"), c.status);
        const auto errors = Errors();
        if (!c.error) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 2u);
            for (const auto& line : errors) {
                EXPECT_NE(line.find(std::string("LuaAction '") + c.module + "'.OnUpdate on 'tree'"), std::string::npos) << line;
                EXPECT_NE(line.find(c.error), std::string::npos) << line;
            }
        }
        // A tree that is still running would go on logging into the next case, so it is destroyed
        // at once.
        host.RunLua("Object.DestroyImmediate(t.sceneObject)");
    }
}

TEST_F(LuaTasks, EmptyPathCallsNoLua) {
    host.RunLua("t = tree(seq(LuaAction.New()))");
    host.Step(kStep, 2);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(FirstStatus("t"), TaskStatus::Inactive);
    EXPECT_EQ(Requires(), "");
    EXPECT_EQ(host.Eval<int>("LuaAction.tables.Count"), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, EachClassCachesItsModules) {
    // Wakes one new task of the class in a tree of its own. A cached module adds nothing to the
    // returned list; one that has to be required adds another bt.counter.
    auto wake = [&](const char* cls) {
        host.RunLua(std::string("tree(seq(task(") + cls + ", 'bt.counter')))");
        host.Step();
        return Requires();
    };
    EXPECT_EQ(wake("LuaAction"), "bt.counter");
    EXPECT_EQ(wake("LuaAction"), "bt.counter");
    EXPECT_EQ(wake("LuaConditional"), "bt.counter bt.counter") << "each class has its own cache";
    // The list holds two paths here. The conditional adds none, the action then adds the third,
    // and the new dictionary assigned from Lua makes the conditional add the fourth.
    host.RunLua("LuaAction.clearTables()");
    EXPECT_EQ(wake("LuaConditional"), "bt.counter bt.counter") << "clearTables leaves the conditionals' cache";
    EXPECT_EQ(wake("LuaAction"), "bt.counter bt.counter bt.counter");
    host.RunLua("LuaConditional.tables = Dictionary_string_LuaConditional_LuaPtrs.New()");
    EXPECT_EQ(wake("LuaConditional"), "bt.counter bt.counter bt.counter bt.counter");
    EXPECT_EQ(host.Eval<int>("LuaAction.tables.Count"), 1);
    EXPECT_TRUE(host.Eval<bool>("LuaAction.tables['bt.counter'].OnUpdate_lua ~= nil"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, ANewLuaStateReplacesTheDeadEntry) {
    host.RunLua("old = tree(seq(task(LuaAction, 'bt.counter')))");
    host.Step();
    // Copies the cached pointer out of the dictionary, because the slot for bt.counter is
    // overwritten once a task wakes in the new state.
    const auto before = *LuaAction::tables->Find("bt.counter");
    // The old tree goes before its state closes, so just the new one ticks afterwards.
    // LuaAction::tables is left alone on purpose: the new task has to come upon the entry of the
    // closed state.
    host.RunLua("Object.DestroyImmediate(old.sceneObject)");
    AppFramework::LuaManager* manager = AppFramework::LuaManager::Instanse.Get();
    manager->Close();
    engine::DestroyImmediate(manager);
    host.StartLua();
    // The new state has none of the old globals, so log, calls and the helpers are defined again.
    // That also restarts requires and seen, which is why one path and one task are expected below.
    host.RunLua("calls = {} function log(entry) calls[#calls + 1] = entry end");
    host.RunLua(kHelpers);

    host.RunLua("tree(seq(task(LuaAction, 'bt.counter')))");
    host.Step();
    EXPECT_EQ(Requires(), "bt.counter");
    const auto after = *LuaAction::tables->Find("bt.counter");
    EXPECT_NE(after, before);
    // The path still matches after the restart, but the old luatable belongs to the closed state,
    // so a hit by path alone is not enough to reuse an entry.
    EXPECT_TRUE(after->luatable.IsAlive());
    EXPECT_FALSE(before->luatable.IsAlive());
    EXPECT_EQ(host.Eval<int>("#seen"), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, BadModulesFailTheWaking) {
    struct Case {
        const char* module;
        const char* error;
    };
    const Case cases[] = {
        {"bt.number_key", "bad argument #1 to 'bt.number_key.OnUpdate' (function expected, got number)"},
        {"bt.not_table", "require('bt.not_table'): invalid cast: a number is not a table"},
        {"bt.missing", "module 'bt.missing' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        host.RunLua(std::string("t = tree(seq(task(LuaAction, '") + c.module + "')))");
        host.Step(kStep, 2);
        EXPECT_EQ(Log(), "") << "a failed waking leaves every handle empty";
        const auto errors = Errors();
        // Two frames give one error, so a failed waking is not tried again and the task's later
        // events call nothing.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("LuaAction '") + c.module + "'.OnAwake on 'tree'"), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // A path that failed gets no cache entry, not even bt.number_key, where require gave a
        // table and one value in it was of the wrong kind.
        EXPECT_EQ(LuaAction::tables->Find(c.module), nullptr);
        host.RunLua("Object.DestroyImmediate(t.sceneObject)");
    }
}

TEST_F(LuaTasks, EventsReachTheirFunctions) {
    // bt.idle is never entered: the sequence waits on bt.events.
    host.RunLua("t = tree(seq(task(LuaAction, 'bt.events'), task(LuaAction, 'bt.idle')))");
    host.Step(kStep);
    EXPECT_EQ(Log(), "awake start late") << "the frame's fixed step came before the tree's first tick";
    // With true the tree is paused and the task stays started: after EnableBehaviour() it goes on
    // with fixed and late and logs no second start. Without an argument, as further down, the task
    // ends instead.
    host.RunLua("t:DisableBehaviour(true)");
    host.Step(kStep);
    host.RunLua("t:EnableBehaviour()");
    EXPECT_EQ(Log(), "pause:true pause:false");
    host.Step(kStep);
    EXPECT_EQ(Log(), "fixed late");
    host.RunLua("t:DisableBehaviour()");
    host.Step(kStep);
    EXPECT_EQ(Log(), "end");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, ContactsReachTheRunningTasks) {
    // The trees run before the colliders come: a contact reaches only running tasks.
    host.RunLua(R"(
        local function object(name, x, y)
            local o = SceneObject.New(name)
            o.transform.position = Vector3.New(x, y, 0)
            return o
        end
        floor, ball = object("floor", 0, -0.5), object("ball", 0, 0.5)
        tree(seq(task(LuaAction, "bt.contacts")), ball)
        gate, disc = object("gate", 50, 0), object("disc", 50.5, 0)
        tree(seq(task(LuaConditional, "bt.contacts")), disc)
        wall, walker = object("wall", -40, 0), object("walker", -43, 0)
        tree(seq(task(LuaAction, "bt.contacts")), walker)
    )");
    host.Step(kStep);
    // The pairs stand near x = 0, 50 and -40, too far apart to touch one another. The floor, 1
    // high around y = -0.5, has its top at 0, right under the ball. The disc has no gravity, so it
    // stays on the gate.
    host.RunLua(R"(
        floor:AddComponent("BoxCollider").size = Vector3.New(20, 1, 20)
        ball:AddComponent("SphereCollider")
        ball:AddComponent("Rigidbody")
        gate:AddComponent("BoxCollider2D").isTrigger = true
        disc:AddComponent("CircleCollider2D")
        disc:AddComponent("Rigidbody2D").gravityScale = 0
        wall:AddComponent("BoxCollider").size = Vector3.New(1, 4, 4)
        walker:AddComponent("CharacterController")
    )");
    host.Step(kStep);
    EXPECT_EQ(Log(), "hit:floor trigger2D:gate");
    // From x = -43 a move of 5 would end at -38, past the wall at -40, so the controller must run
    // into it. The contact is logged inside Move, without a step.
    host.RunLua("walker:GetComponent('CharacterController'):Move(Vector3.New(5, 0, 0))");
    EXPECT_EQ(Log(), "controller:wall");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, CompletionAndRestartReachEveryTask) {
    host.RunLua("t = tree(task(LuaAction, 'bt.once')) t.restartWhenComplete = true");
    host.Step(kStep, 2);
    // The task ends in the tick it starts in, so one frame holds a whole round from start to
    // restart, and two frames hold two.
    EXPECT_EQ(Log(), "start end complete reset restart start end complete reset restart");
    host.RunLua("t.restartWhenComplete = false");
    // The first of these frames runs the last round; the second adds nothing, since the tree stays
    // complete.
    host.Step(kStep, 2);
    EXPECT_EQ(Log(), "start end complete");
    EXPECT_EQ(host.Eval<int>("t.executionStatus"), static_cast<int>(TaskStatus::Success));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LuaTasks, SharedLuaValuesTakeTheirKindOnly) {
    struct Case {
        const char* cls;
        const char* value;
        const char* outcome;  // "ok" or the error
    };
    const Case cases[] = {
        {"SharedLuaFunction", "nil", "ok"},
        {"SharedLuaFunction", "fn", "ok"},
        {"SharedLuaTable", "nil", "ok"},
        {"SharedLuaTable", "tbl", "ok"},
        {"SharedLuaFunction", "tbl", "SharedLuaFunction.SetValue: invalid cast: a table is not a function"},
        {"SharedLuaTable", "fn", "SharedLuaTable.SetValue: invalid cast: a function is not a table"},
        {"SharedLuaFunction", "5", "SharedLuaFunction.SetValue: invalid cast: a number is not a function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.value);
        // The value and the class are pasted in as Lua code, so nil, fn and 5 are real values
        // there. pcall turns a refusal by SetValue into its error text, and the later checks
        // return words of their own, which tells which one failed. rawequal asks for the same
        // function or table, not an equal one.
        const std::string chunk = std::string(R"(
            fn, tbl = function() end, {}
            local value = )") + c.value + R"(
            local v = )" + c.cls + R"(.New()
            local ok, err = pcall(v.SetValue, v, value)
            if not ok then return err end
            local text = value == nil and "null" or tostring(value)
            if v:ToString() ~= text or tostring(v) ~= text then return "text " .. v:ToString() end
            if not rawequal(v:GetValue(), value) or not rawequal(v.Value, value) then return "value" end
            return "ok")";
        EXPECT_EQ(host.RunLua(chunk).at(0).As<std::string>(), c.outcome);
    }
}

TEST_F(LuaTasks, PlainValuesStandForSharedVariables) {
    host.RunLua(R"(
        fn, tbl = function() end, {}
        t = tree(nil)
        t:SetVariable("f", fn)
        t:SetVariable("t", tbl)
        list = List_SharedVariable.New()
        list:Add(fn)
        list:Add(SharedLuaTable.New())
    )");
    EXPECT_TRUE(host.Eval<bool>("rawequal(t:GetVariable('f'):GetValue(), fn) and t:GetVariable('f').name == 'f'"));
    EXPECT_TRUE(host.Eval<bool>("rawequal(t:GetVariable('t').Value, tbl)"));
    // A Lua "and" gives its right side when the left is true, so the result is list[1]:ToString(),
    // or false if the variable's text differs. The list counts from 0: list[1] is the
    // SharedLuaTable added second, which has no value yet.
    EXPECT_EQ(host.Eval<std::string>("tostring(t:GetVariable('f')) == tostring(fn) and list[1]:ToString()"), "null");
    EXPECT_TRUE(host.Eval<bool>("t:GetVariable('none') == nil"));
}

TEST_F(LuaTasks, ASceneHoldsTheTreeAndItsVariables) {
    host.Game().Write("scenes/Guard.json", R"({"objects": [{"name": "Guard", "components": [{"type": "BehaviourTree",
        "fields": {
            "root": {"type": "Sequence", "children": [
                {"type": "LuaAction", "fields": {"ScriptPath": "bt.success",
                    "sharedArguments": [{"name": "speed", "type": "SharedFloat", "value": 2.5}]}},
                {"type": "LuaConditional", "fields": {"ScriptPath": "bt.next"}}]},
            "variables": [{"name": "target", "type": "SharedString", "value": "door"},
                          {"name": "callback", "type": "SharedLuaFunction"}]}}]}]})");
    engine::SceneManager scenes(host.World());
    scenes.LoadScene("Guard", engine::LoadSceneMode::Additive);
    host.Step();
    EXPECT_EQ(Log(), "success next");
    auto* tree = host.World().Find("Guard")->GetComponent<engine::BehaviourTree>();
    SetGlobal("guard", tree);
    EXPECT_EQ(host.Eval<std::string>("guard:GetVariable('target'):GetValue()"), "door");
    EXPECT_EQ(host.Eval<std::string>("guard:GetVariable('callback'):ToString()"), "null");
    auto* action = dynamic_cast<LuaAction*>(tree->GetRoot()->Children().at(0).get());
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->sharedArguments);
    // any_cast throws unless the stored type is exactly float, so this also checks that
    // SharedFloat turned the JSON number into one.
    EXPECT_EQ(std::any_cast<float>(action->sharedArguments->at(0)->GetValue()), 2.5f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
