/*
 * Checks loading a scene from JSON, both when it succeeds and when it must change nothing. One
 * large scene covers fields, hierarchy, references by id and hook order, then a table of bad
 * scenes feeds a single parameterized test that compares the world before and after the failed
 * load. A last test covers which scene names may reach a file. Hook order is read from the shared
 * probe log, which TakeLog empties, so each expectation covers just the hooks since the previous
 * take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneFixture.h"

using engine::SceneObject;
using enginetest::Probe;
using enginetest::SceneFixture;
using Log = std::vector<std::string>;

namespace {

class SceneLoad : public SceneFixture {};

// References point forwards, sideways and at the own object: Hero's probe names ids 20 and 21,
// which belong to the second root, so they can be resolved only once both roots are built. Ids may
// be numbers or texts and live on objects and components alike.
TEST_F(SceneLoad, BuildsObjectsComponentsAndReferencesBeforeAnyAwake) {
    WriteScene("Main", R"({
      "objects": [
        { "name": "Hero", "id": "hero", "tag": "Player", "layer": 8,
          "transform": { "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2] },
          "components": [
            { "type": "Probe", "id": 10, "fields": {
                "label": "hero", "lookFor": "Enemy", "peer": 20, "target": 21,
                "anchor": "weapon", "targets": ["hero", 20, null] } }
          ],
          "children": [
            { "name": "Weapon", "id": "weapon", "transform": { "position": [0, 1, 0] } },
            { "name": "Hidden", "active": false, "components": [ { "type": "Probe" } ] },
            { "name": "Shield" }
          ] },
        { "name": "Enemy", "id": 21,
          "components": [
            { "type": "Probe", "id": 20, "enabled": false, "fields": { "label": "enemy", "peer": 21 } },
            { "type": "Plain", "fields": { "size": 4 } }
          ] }
      ]
    })");
    const engine::Scene scene = scenes.LoadScene("Main");

    SceneObject* hero = world.Find("Hero");
    SceneObject* enemy = world.Find("Enemy");
    ASSERT_TRUE(hero && enemy);
    EXPECT_EQ(scenes.GetRootObjects(scene), (std::vector<SceneObject*>{hero, enemy}));
    EXPECT_EQ(hero->GetTag(), "Player");
    EXPECT_EQ(hero->GetLayer(), 8);
    const engine::Transform& t = hero->GetTransform();
    EXPECT_TRUE(engine::Approximately(t.GetLocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(engine::Approximately(t.GetLocalEulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(engine::Approximately(t.GetLocalScale(), {2, 2, 2}));
    ASSERT_EQ(t.GetChildCount(), 3u);
    EXPECT_EQ(t.GetChild(0).GetSceneObject().GetName(), "Weapon");
    EXPECT_EQ(t.GetChild(1).GetSceneObject().GetName(), "Hidden");
    EXPECT_EQ(t.GetChild(2).GetSceneObject().GetName(), "Shield");
    EXPECT_FALSE(t.GetChild(1).GetSceneObject().IsActiveSelf());
    // Weapon's world position combines the parent's whole transform: the local (0, 1, 0) scaled by
    // 2 is (0, 2, 0), the 90 degree turn about y leaves it alone, and adding (1, 2, 3) gives (1,
    // 4, 3).
    EXPECT_TRUE(engine::Approximately(t.GetChild(0).GetPosition(), {1, 4, 3}));

    Probe* heroProbe = hero->GetComponent<Probe>();
    Probe* enemyProbe = enemy->GetComponent<Probe>();
    EXPECT_EQ(heroProbe->labelAtAwake, "hero") << "fields are set before Awake";
    // lookFor is "Enemy", which Hero's Awake passes to World::Find. It would get null if each root
    // were woken as soon as it was built.
    EXPECT_TRUE(heroProbe->sawLookFor) << "the first root's Awake sees the second root active";
    EXPECT_EQ(heroProbe->peer.Get(), enemyProbe) << "a reference to a component built later";
    EXPECT_EQ(heroProbe->target.Get(), enemy);
    EXPECT_EQ(heroProbe->anchor.Get(), &t.GetChild(0)) << "a Transform field given an object id";
    // The list in the file is "hero", 20 and null. The null keeps its place as an empty reference,
    // so the list still has three entries.
    EXPECT_EQ(heroProbe->targets, (std::vector<engine::Ref<SceneObject>>{hero, enemy, nullptr}))
        << "a component id in an object list gives its object";
    EXPECT_EQ(enemyProbe->peer.Get(), enemyProbe) << "an object id in a component field gives its component";
    EXPECT_FALSE(enemyProbe->IsEnabled());
    EXPECT_EQ(enemy->GetComponent<enginetest::Plain>()->size, 4);

    EXPECT_EQ(TakeLog(), (Log{"Hero:Awake", "Hero:OnEnable", "Enemy:Awake"}))
        << "the inactive child sleeps, the disabled probe wakes without OnEnable";
    world.Step(0.02f);
    // Start waits for the first Step. The disabled enemy probe gets none, and neither does the one
    // on the inactive child.
    EXPECT_EQ(TakeLog(), (Log{"Hero:Start"}));
}

// A bad scene fails with the file and object named, builds nothing and leaves the loaded scene.
struct BadScene {
    // Doubles as the gtest case name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* json;  // null: no file at all
    std::vector<std::string> fragments;
};

// gtest finds this by argument-dependent lookup, so it has to stay in BadScene's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

// SceneFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MalformedScene : public SceneFixture, public testing::WithParamInterface<BadScene> {};

TEST_P(MalformedScene, FailsCleanly) {
    // A good scene is loaded first so that the failure has something to damage: its object, its
    // place as active scene and its count are all compared afterwards.
    WriteScene("Old", R"({"objects": [{"name": "Survivor", "components": [{"type": "Probe"}]}]})");
    scenes.LoadScene("Old");
    world.Step(0.02f);
    // The Step before this lets Survivor's Start run, and taking the log throws it away with Awake
    // and OnEnable. Otherwise that Start would turn up after the failed load and break the
    // empty-log check.
    TakeLog();
    const std::size_t objectsBefore = world.ObjectCount();

    const BadScene& c = GetParam();
    // With a null json no file is written, so LoadScene meets a missing scene instead of a
    // malformed one.
    if (c.json) WriteScene("Bad", c.json);
    try {
        scenes.LoadScene("Bad");
        // FAIL records the failure and returns from the test, so the checks below run only when
        // the load threw. An exception that is not a runtime_error is not caught here and fails
        // the test as well.
        FAIL() << "the scene loaded";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        if (c.json) {
            // rfind with start position 0 can match only at the very beginning, which makes this a
            // starts-with check: the message must open with the full file path. A missing scene
            // has no such prefix, hence the condition.
            EXPECT_EQ(message.rfind(ScenePath("Bad") + ": ", 0), 0u) << message;
        }
        for (const auto& fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
    // One more frame gives any object left behind by the failed load the chance to run its hooks,
    // which would then show in the log.
    world.Step(0.02f);
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
    EXPECT_EQ(TakeLog(), Log{}) << "no hook of a half-built object ran";
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene().name, "Old");
    EXPECT_NE(world.Find("Survivor"), nullptr);
}

// Fragments are matched as substrings. Objects are named by their path, "Canvas/Button", or by
// zero-based place when unnamed, so '#1' is the second root. Ids 1 and "1" count as the same id.
// The number rows fail at different stages: 1e400 exceeds even a double and is reported by its
// JSON path, 1e300 and 1e39 fit a double but not a float, and 1e30 fits a float but not an int.
const BadScene kBadScenes[] = {
    {"NotJson", "{ \"objects\": [ ", {"not valid JSON"}},
    {"NotAnObject", "[1, 2]", {"a scene must be a JSON object"}},
    {"UnknownSceneKey", R"({"objs": []})", {"unknown scene key 'objs'"}},
    {"ObjectsNotAList", R"({"objects": {}})", {"'objects' must be a list, not an object"}},
    {"UnknownComponent",
     R"({"objects": [{"name": "Canvas", "children": [{"name": "Button", "components": [{"type": "Nope"}]}]}]})",
     {"object 'Canvas/Button': unknown component 'Nope'"}},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"sped": 1}}]}]})",
     {"object 'A': component 'Probe' has no field 'sped'"}},
    {"WrongFieldType",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})",
     {"object 'A': component 'Probe': field 'speed': expects a number, got \"fast\""}},
    {"WrongFieldTypeAfterGoodObjects",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                     {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "fields": {"v3": [1]}}]}]}]})",
     {"object 'B/C': component 'Probe': field 'v3': expects a vector [x, y, z]"}},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "compnents": []}]})", {"object 'A': unknown object key 'compnents'"}},
    {"UnnamedObjectIsNamedByPlace", R"({"objects": [{"name": "A"}, {"active": "yes"}]})",
     {"object '#1': 'active' must be a boolean, not a text"}},
    {"NameNotText", R"({"objects": [{"name": 3}]})", {"'name' must be a text, not a number"}},
    {"BadTransform", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
     {"object 'A': transform 'position': expects a vector [x, y, z]"}},
    {"RotationAndEuler", R"({"objects": [{"name": "A", "transform": {"rotation": [0,0,0,1], "euler": [0,0,0]}}]})",
     {"both 'rotation' and 'euler'"}},
    {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})", {"'layer' must be in [0, 31]"}},
    {"DuplicateId", R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "id": "1"}]})", {"id \"1\" is used twice"}},
    {"DanglingReference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": 99}}]}]})",
     {"field 'target': no object or component has id 99"}},
    {"ReferenceToObjectWithoutTheComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"peer": 2}}]}, {"name": "B", "id": 2}]})",
     {"field 'peer': object 'B' (id 2) has no Probe"}},
    {"ReferenceToComponentOfAnotherType",
     R"({"objects": [{"name": "A", "components": [{"type": "Plain", "id": 5}, {"type": "Probe", "fields": {"peer": 5}}]}]})",
     {"field 'peer': id 5 is a Plain, not a Probe"}},
    {"EnabledOnComponentThatIsNoBehaviour",
     R"({"objects": [{"name": "A", "components": [{"type": "Plain", "enabled": false}]}]})",
     {"'Plain' cannot be disabled"}},
    {"TransformAsComponent", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
     {"described by \"transform\""}},
    {"ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
     {"a component needs a \"type\""}},
    {"MissingScene", nullptr, {"scene 'Bad' not found", "Bad.json"}},
    // Numbers that do not fit, from the parser on to the field's own type.
    {"NumberBeyondAnyType",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"label": "x", "speed": 1e400}}]}]})",
     {"'objects[0].components[0].fields.speed': the number 1e400 is out of range"}},
    {"NumberBeyondAnyTypeInAList", R"({"objects": [{"name": "A", "transform": {"position": [0, -1e400, 0]}}]})",
     {"'objects[0].transform.position[1]': the number -1e400 is out of range"}},
    {"FloatFieldBeyondFloat",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e300}}]}]})",
     {"object 'A': component 'Probe': field 'speed': the number 1e+300 is out of the float range"}},
    {"IntFieldGivenAHugeNumber",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 1e30}}]}]})",
     {"object 'A': component 'Probe': field 'count': expects an integer in [-2147483648, 2147483647], got 1e+30"}},
    {"PositionBeyondFloat", R"({"objects": [{"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
     {"object 'A': transform 'position': y: the number 1e+39 is out of the float range"}},
    {"LayerGivenAHugeNumber", R"({"objects": [{"name": "A", "layer": 1e30}]})",
     {"object 'A': 'layer' must be an integer, not a number"}},
};

// The generator replaces gtest's numeric suffixes with the row's name, so a failing case can be
// picked out by a filter.
INSTANTIATE_TEST_SUITE_P(Inputs, MalformedScene, testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoad, NamesThatLeaveTheScenesFolderNameNoScene) {
    // This file really exists one level above the scenes folder, so "../Secret" would load if the
    // name were simply joined to the folder path.
    folder.Write("Secret.json", R"({"objects": []})");
    for (const char* name : {"../Secret", "/etc/passwd", "", "a//b", "./Main"}) {
        EXPECT_FALSE(scenes.FindScene(name)) << name;
        EXPECT_THROW(scenes.LoadScene(name), std::runtime_error) << name;
    }
    // A slash alone is allowed: names may reach into subfolders as long as they stay below the
    // scenes folder.
    WriteScene("levels/One", R"({"objects": []})");
    EXPECT_TRUE(scenes.FindScene("levels/One"));
}

}  // namespace
