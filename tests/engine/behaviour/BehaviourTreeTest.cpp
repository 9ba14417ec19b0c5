// The behaviour-tree runtime: the order of task events, the composites, errors, and the scene form.
#include "platform/engine/behaviour/BehaviourTree.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/behaviour/BehaviourComponents.h"
#include "platform/engine/behaviour/TaskRegistry.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/Instantiate.h"

namespace {

using engine::BehaviourTree;
using engine::Task;
using engine::TaskStatus;

// A leaf that logs its events as "<name>.<event>" and answers its updates from a script of
// statuses (the last one repeats); "throw" as an answer throws.
class Probe : public engine::ActionTask {
public:
    // frames: also log fixed steps and late frames.
    Probe(std::string name, std::vector<std::string>& log, std::deque<std::string> answers, bool frames)
        : name_(std::move(name)), log_(log), answers_(std::move(answers)), frames_(frames) {}

    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    TaskStatus Update() override {
        Note("update");
        const std::string answer = answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
        if (answer == "throw") throw std::runtime_error("probe failed");
        return answer == "success" ? TaskStatus::Success : answer == "failure" ? TaskStatus::Failure : TaskStatus::Running;
    }
    void End() override { Note("end"); }
    void Pause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void Reset() override { Note("reset"); }
    void FixedStep() override {
        if (frames_) Note("fixed");
    }
    void LateFrame() override {
        if (frames_) Note("late");
    }
    void BehaviourComplete() override { Note("complete"); }
    void BehaviourRestart() override { Note("restart"); }
    std::string Describe() const override { return "Probe " + name_; }

private:
    void Note(const char* event) { log_.push_back(name_ + "." + event); }
    std::string name_;
    std::vector<std::string>& log_;
    std::deque<std::string> answers_;
    bool frames_;
};

class BehaviourTrees : public testing::Test {
public:
    BehaviourTrees() { engine::RegisterBehaviourComponents(); }

    std::shared_ptr<Task> Leaf(const std::string& name, std::deque<std::string> answers, bool frames = false) {
        return std::make_shared<Probe>(name, log_, std::move(answers), frames);
    }
    template <class Composite>
    std::shared_ptr<Task> Node(std::vector<std::shared_ptr<Task>> children) {
        auto node = std::make_shared<Composite>();
        for (auto& child : children) node->AddChild(child);
        return node;
    }
    BehaviourTree& Run(std::shared_ptr<Task> root) {
        auto* tree = world_.CreateObject("Guard")->AddComponent<BehaviourTree>();
        tree->SetRoot(std::move(root));
        return *tree;
    }
    // The log since the last call, joined by spaces.
    std::string Log() {
        std::string text;
        for (const auto& entry : log_) text += (text.empty() ? "" : " ") + entry;
        log_.clear();
        return text;
    }

    engine::ConsoleRecorder console_;
    engine::World world_;
    std::vector<std::string> log_;
};

TEST_F(BehaviourTrees, CompositesRunTheirChildrenInOrder) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Task>(BehaviourTrees&)> root;
        const char* firstFrame;
        const char* secondFrame;
        TaskStatus result;
    };
    const Case cases[] = {
        {"sequence",
         [](BehaviourTrees& t) {
             return t.Node<engine::Sequence>({t.Leaf("a", {"running", "success"}), t.Leaf("b", {"success"})});
         },
         "a.awake b.awake a.start a.update", "a.update a.end b.start b.update b.end a.complete b.complete",
         TaskStatus::Success},
        {"sequence failing",
         [](BehaviourTrees& t) {
             return t.Node<engine::Sequence>({t.Leaf("a", {"failure"}), t.Leaf("b", {"success"})});
         },
         "a.awake b.awake a.start a.update a.end a.complete b.complete", "", TaskStatus::Failure},
        {"selector",
         [](BehaviourTrees& t) {
             return t.Node<engine::Selector>({t.Leaf("a", {"failure"}), t.Leaf("b", {"success"})});
         },
         "a.awake b.awake a.start a.update a.end b.start b.update b.end a.complete b.complete", "",
         TaskStatus::Success},
        {"parallel ends the others at a failure",
         [](BehaviourTrees& t) {
             return t.Node<engine::Parallel>({t.Leaf("a", {"running"}), t.Leaf("b", {"running", "failure"})});
         },
         "a.awake b.awake a.start a.update b.start b.update", "a.update b.update b.end a.end a.complete b.complete",
         TaskStatus::Failure},
        {"inverter",
         [](BehaviourTrees& t) { return t.Node<engine::Inverter>({t.Leaf("a", {"success"})}); },
         "a.awake a.start a.update a.end a.complete", "", TaskStatus::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviourTree& tree = Run(c.root(*this));
        world_.Step(0.1f);
        EXPECT_EQ(Log(), c.firstFrame);
        world_.Step(0.1f);
        EXPECT_EQ(Log(), c.secondFrame);
        EXPECT_EQ(tree.GetExecutionStatus(), c.result);
        world_.Step(0.1f);
        EXPECT_EQ(Log(), "") << "a complete tree without restartWhenComplete stays complete";
        engine::DestroyImmediate(&tree.GetSceneObject());
    }
}

TEST_F(BehaviourTrees, FrameEventsPauseAndRestart) {
    BehaviourTree& tree = Run(Node<engine::Sequence>({Leaf("a", {"running", "running", "success"}, true), Leaf("b", {"running"}, true)}));
    world_.Step(0.02f);
    Log();
    world_.Step(0.02f);
    EXPECT_EQ(Log(), "a.fixed a.update a.late") << "fixed and late frames reach the running tasks only";
    tree.DisableBehaviour(true);
    world_.Step(0.02f);
    tree.EnableBehaviour();
    EXPECT_EQ(Log(), "a.pause b.pause a.resume b.resume");
    tree.Restart();
    EXPECT_EQ(Log(), "a.end a.reset b.reset a.restart b.restart");
    world_.Step(0.02f);
    EXPECT_EQ(Log(), "a.start a.update a.end b.start b.update b.late") << "a restart starts again from the root";
    tree.restartWhenComplete = true;
    tree.DisableBehaviour();
    EXPECT_EQ(Log(), "b.end");
    EXPECT_EQ(tree.GetExecutionStatus(), TaskStatus::Inactive);
}

TEST_F(BehaviourTrees, AFailingUpdateIsReportedAndKeepsItsTaskRunning) {
    Run(Node<engine::Sequence>({Leaf("a", {"throw", "success"}), Leaf("b", {"running"})}));
    world_.Step(0.1f);
    EXPECT_EQ(Log(), "a.awake b.awake a.start a.update");
    const auto errors = console_.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe a.OnUpdate on 'Guard'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("probe failed"), std::string::npos) << errors[0];
    world_.Step(0.1f);
    EXPECT_EQ(Log(), "a.update a.end b.start b.update");
}

TEST_F(BehaviourTrees, TasksWakeOnceAndTakeTheTreesObject) {
    auto first = Leaf("a", {"running"});
    BehaviourTree& tree = Run(first);
    world_.Step(0.1f);
    EXPECT_EQ(first->sceneObject.Get(), &tree.GetSceneObject());
    EXPECT_EQ(first->Owner(), &tree);
    Log();
    tree.SetRoot(Node<engine::Sequence>({first, Leaf("b", {"running"})}));
    EXPECT_EQ(Log(), "a.end");
    world_.Step(0.1f);
    EXPECT_EQ(Log(), "b.awake a.start a.update") << "only the new task wakes";
}

TEST_F(BehaviourTrees, SceneFormReadsAndRefuses) {
    const auto root = engine::TaskRegistry::Read(
        nlohmann::ordered_json::parse(R"({"type": "Selector", "children": [{"type": "Inverter", "children": [{"type": "Sequence"}]}]})"),
        engine::ReferenceResolver::None());
    EXPECT_EQ(engine::TaskRegistry::Write(*root).dump(),
              R"({"type":"Selector","children":[{"type":"Inverter","children":[{"type":"Sequence"}]}]})");

    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "Walk"})", "no task type is registered as 'Walk'"},
        {R"({"children": []})", "a task needs a \"type\" text"},
        {R"({"type": "Sequence", "name": "x"})", "task Sequence takes no key 'name'"},
        {R"({"type": "Sequence", "fields": {"speed": 1}})", "task Sequence has no field 'speed'"},
        {R"({"type": "Inverter", "children": [{"type": "Sequence"}, {"type": "Sequence"}]})",
         "Inverter child 1: Inverter.AddChild: takes at most 1 child"},
        {R"({"type": "Sequence", "children": [{"type": "Walk"}]})", "Sequence child 0: no task type is registered as 'Walk'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            engine::TaskRegistry::Read(nlohmann::ordered_json::parse(c.json), engine::ReferenceResolver::None());
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST_F(BehaviourTrees, VariablesReadTheirValueAndRefuseOthers) {
    auto variable = engine::SharedVariableRegistry::Read(
        nlohmann::ordered_json::parse(R"({"name": "lives", "type": "SharedInt", "value": 3})"));
    EXPECT_EQ(variable->name, "lives");
    EXPECT_EQ(std::any_cast<std::int32_t>(variable->GetValue()), 3);
    variable->SetValue(4.9);
    EXPECT_EQ(std::any_cast<std::int32_t>(variable->GetValue()), 4);
    EXPECT_THROW(variable->SetValue(std::string("many")), engine::InvalidCastError);
    try {
        variable->SetValue(true);
    } catch (const engine::InvalidCastError& error) {
        EXPECT_STREQ(error.what(), "SharedInt.SetValue: invalid cast: a boolean is not an integer");
    }
    EXPECT_EQ(engine::SharedVariableRegistry::Write(*variable).dump(), R"({"name":"lives","type":"SharedInt","value":4})");
    EXPECT_THROW(engine::SharedVariableRegistry::Read(
                     nlohmann::ordered_json::parse(R"({"name": "x", "type": "SharedInt", "value": "three"})")),
                 std::invalid_argument);

    auto& tree = *world_.CreateObject("Guard")->AddComponent<BehaviourTree>();
    tree.SetVariable("lives", variable);
    auto other = std::make_shared<engine::SharedString>();
    tree.SetVariable("lives", other);
    EXPECT_EQ(tree.GetVariable("lives"), other);
    EXPECT_EQ(tree.variables.size(), 1u);
}

TEST_F(BehaviourTrees, AClonesTreeIsItsOwn) {
    auto& tree = *world_.CreateObject("Guard")->AddComponent<BehaviourTree>();
    tree.SetRoot(engine::TaskRegistry::Read(
        nlohmann::ordered_json::parse(R"({"type": "Sequence", "children": [{"type": "Selector"}, {"type": "Parallel"}]})"),
        engine::ReferenceResolver::None()));
    auto speed = std::make_shared<engine::SharedFloat>();
    speed->Value = 2;
    tree.SetVariable("speed", speed);
    world_.Step(0.1f);

    auto& copy = *engine::Instantiate(tree);
    ASSERT_TRUE(copy.GetRoot());
    EXPECT_NE(copy.GetRoot(), tree.GetRoot());
    EXPECT_NE(copy.GetRoot()->Children().at(0), tree.GetRoot()->Children().at(0));
    EXPECT_EQ(engine::TaskRegistry::Write(*copy.GetRoot()), engine::TaskRegistry::Write(*tree.GetRoot()));
    ASSERT_NE(copy.GetVariable("speed"), nullptr);
    EXPECT_NE(copy.GetVariable("speed"), speed);
    EXPECT_EQ(std::any_cast<float>(copy.GetVariable("speed")->GetValue()), 2.0f);
    world_.Step(0.1f);
    EXPECT_EQ(copy.GetRoot()->sceneObject.Get(), &copy.GetSceneObject()) << "the copy's tasks belong to the copy";
}

}  // namespace
