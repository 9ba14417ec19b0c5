// Property variants and the scene scripts, driven as a scene drives them: buttons whose click
// lists hold persistent calls, clicked from Lua.
#include "src/components/scene/SceneScripts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/mesh/MeshHolder.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/SceneManager.h"
#include "src/components/scene/Variants.h"
#include "tests/support/TestHost.h"

namespace {

using components::Variants;
using components::VariantsUtility;
using engine::SceneObject;

// Runs property variants, the container switcher, the settings menu, the scene changer and the
// mesh slicer inside real scenes. A test writes a scene as JSON, loads it, and mostly acts through
// Click, which invokes a button's onClick from Lua; the stored call then reaches the component by
// its id. Results are read back from C++ objects or through Lua, and Errors shows whether anything
// was logged on the way. VariantProbe and Guard are registered under the names the scenes use, so
// the fixture's constructor has to run before a load. Slicing builds on the same fixture and adds
// a cube, a blade and two materials.
enum class Mood { Calm = 3, Angry = 7 };

// One field of every kind the variants tell apart.
class VariantProbe : public engine::Component {
public:
    engine::Rect rect;
    engine::Color color;
    engine::Vector4 v4;
    engine::Vector3 v3;
    engine::Vector2 v2;
    std::int32_t count = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    bool flag = false;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Material> skin;
    engine::Ref<SceneObject> buddy;
    engine::Ref<engine::Object> anything;
    // Starts away from 0, and 0 has no name in the enumeration, so finding 0 later proves that a
    // write took place.
    Mood mood = Mood::Angry;
    // Starts at 5 for the same reason: an apply that skipped the field would leave 5, not 0.
    std::int64_t big = 5;
    float guarded = 0;
};

// Records the order variants reach it; its property refuses negative values.
class Guard : public engine::Component {
public:
    float Get() const { return value; }
    void Set(float v) {
        // Throws before the assignment, so a refused value leaves the old one in place.
        if (v < 0) throw std::invalid_argument("no negative values");
        value = v;
    }
    float value = 0;
};

class SceneScripts : public testing::Test {
protected:
    // Runs anew for each test. Types are registered and materials written before a scene can ask
    // for them, and Lua is started before the first script runs.
    SceneScripts() {
        engine::EngineComponents::Register();
        // These names are what a variant item's "name" is matched with, case included: "Label"
        // does not reach "label".
        engine::ComponentRegistry::Register<VariantProbe>("VariantProbe")
            .Field("rect", &VariantProbe::rect)
            .Field("color", &VariantProbe::color)
            .Field("v4", &VariantProbe::v4)
            .Field("v3", &VariantProbe::v3)
            .Field("v2", &VariantProbe::v2)
            .Field("count", &VariantProbe::count)
            .Field("ratio", &VariantProbe::ratio)
            .Field("precise", &VariantProbe::precise)
            .Field("label", &VariantProbe::label)
            .Field("flag", &VariantProbe::flag)
            .Field("icon", &VariantProbe::icon)
            .Field("skin", &VariantProbe::skin)
            .Field("buddy", &VariantProbe::buddy)
            .Field("anything", &VariantProbe::anything)
            .Field("mood", &VariantProbe::mood)
            .Field("big", &VariantProbe::big);
        // Registered as a property and not as a field, so a write goes through Set and its
        // exception can reach whoever applies the variant.
        engine::ComponentRegistry::Register<Guard>("Guard").Property("value", &Guard::Get, &Guard::Set);
        const auto& game = host.Game();
        game.Write("Resources/ui/red.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
        game.Write("Resources/ui/blue.json", R"({"colors": {"_Color": [0, 0, 1, 1]}})");
        host.StartLua();
        host.World().DontDestroyOnLoad(host.GameManager());  // the Lua host outlives the scenes
        // Invokes the click list directly, with no pointer event, so position and size of a button
        // do not matter.
        host.RunLua(R"lua(
            function click(path) SceneObject.Find(path):GetComponent("Button").onClick:Invoke() end
        )lua");
    }

    void WriteScene(const std::string& name, const std::string& json) { host.Game().Write("scenes/" + name + ".json", json); }
    void Load(const std::string& name) { scenes.LoadScene(name); }
    // Gives null both when the path finds no object and when the object has no such component;
    // callers that can't be sure assert first.
    template <class T>
    T* On(const std::string& path) {
        SceneObject* object = host.World().Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The path is put between single quotes in Lua source, so it must hold neither a quote nor a
    // backslash.
    void Click(const std::string& path) { host.RunLua("click('" + path + "')"); }
    // Empties the console as well, so a second call reports just what was logged since the first.
    std::vector<std::string> Errors() {
        auto lines = host.Console().Texts(engine::LogLevel::Error);
        host.Console().Clear();
        return lines;
    }

    testsupport::TestHost host;
    // Built from the host's world, so it must stay declared after `host`: members are created in
    // this order and destroyed in reverse.
    engine::SceneManager scenes{host.World()};
};

// A button under an overlay canvas whose click list calls `method` on `target`.
std::string ButtonJson(const std::string& name, const std::string& target, const std::string& method,
                       const std::string& argument = "") {
    // `argument` goes in as raw JSON: a number or bool is passed bare, a string brings its own
    // quotes, as in "\"Next\"". When it is empty the key is left out, for methods such as Apply
    // that take nothing.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": ")" + target + R"(", "method": ")" + method + "\"" +
           (argument.empty() ? "" : ", \"argument\": " + argument) + "}]}}]}";
}

// --- variants ---

TEST_F(SceneScripts, VariantsPickTheValueByDeclaredType) {
    // An item may hold several values, and the declared type of the property decides which is
    // used: ratio is a float and takes 0.75, not the 9 in value_int. Count is an int and the item
    // sets just value_float, so it gets the unset value_int, 0.
    WriteScene("Looks", R"({"objects": [
        {"name": "Probe", "components": [{"type": "VariantProbe", "id": "p"}]},
        {"name": "Friend", "id": "friend"},
        {"name": "Looks", "components": [{"type": "Variants", "id": "day", "fields": {"name": "day", "vars": [
            {"name": "rect", "target": "p", "value_Rect": [1, 2, 3, 4]},
            {"name": "color", "target": "p", "value_Color": [0.5, 0.25, 1, 1]},
            {"name": "v4", "target": "p", "value_Vector4": [1, 2, 3, 4]},
            {"name": "v3", "target": "p", "value_Vector3": [5, 6, 7]},
            {"name": "v2", "target": "p", "value_Vector2": [8, 9]},
            {"name": "count", "target": "p", "value_float": 2.5},
            {"name": "ratio", "target": "p", "value_float": 0.75, "value_int": 9},
            {"name": "precise", "target": "p", "value_double": 0.1},
            {"name": "label", "target": "p", "value_String": "hello"},
            {"name": "flag", "target": "p", "value_bool": true},
            {"name": "skin", "target": "p", "value_Object": {"asset": "ui/red.json", "type": "Material"}},
            {"name": "buddy", "target": "p", "value_Object": "friend"},
            {"name": "anything", "target": "p", "value_Object": "friend"},
            {"name": "mood", "target": "p", "value_int": 3},
            {"name": "big", "target": "p", "value_int": 3},
            {"name": "Label", "target": "p", "value_String": "case differs"},
            {"name": "label", "value_String": "no target"},
            {"name": "name", "target": "friend", "value_String": "Renamed"},
            {"name": "layer", "target": "friend", "value_int": 4}
        ]}}]},
        {"name": "ui", "components": [{"type": "Canvas"}], "children": [)" +
                        ButtonJson("Day", "day", "Apply") + "]}]}");
    Load("Looks");
    auto* probe = On<VariantProbe>("Probe");
    ASSERT_NE(probe, nullptr);
    probe->anything = probe;  // set, and cleared by the apply
    // Shows that the apply writes the label at all. After "hello" come two items that must not
    // count, one with another case and one with no target.
    probe->label = "before";
    Click("ui/Day");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(probe->rect.width, 3);
    EXPECT_EQ(probe->color.g, 0.25f);
    EXPECT_EQ(probe->v4.w, 4);
    EXPECT_EQ(probe->v3.y, 6);
    EXPECT_EQ(probe->v2.x, 8);
    EXPECT_EQ(probe->count, 0) << "an int property takes value_int, not value_float";
    EXPECT_EQ(probe->ratio, 0.75f);
    // An exact comparison of doubles: 0.1 taken through a float on the way would not be equal.
    EXPECT_EQ(probe->precise, 0.1);
    EXPECT_EQ(probe->label, "hello") << "the case-differing name and the item without target are skipped";
    EXPECT_TRUE(probe->flag);
    ASSERT_NE(probe->skin, nullptr);
    EXPECT_EQ(probe->skin->color().r, 1);
    EXPECT_EQ(probe->anything.Get(), nullptr) << "a field of the base object kind receives none";
    EXPECT_EQ(probe->mood, Mood{0}) << "an enumeration receives none: its zero";
    EXPECT_EQ(probe->big, 0) << "a 64-bit integer receives none: its zero";
    // The renamed friend, read from Lua.
    EXPECT_EQ(host.Eval<int>("SceneObject.Find('Renamed').layer"), 4);
    ASSERT_NE(probe->buddy.Get(), nullptr);
    // The reference was stored before the rename and holds the object, not its name, so it shows
    // the new one.
    EXPECT_EQ(probe->buddy->GetName(), "Renamed");
}

TEST_F(SceneScripts, VariantsReachRealComponentsAndMaterials) {
    // The same property name, "color", is used on an Image and on a material asset, so the target
    // of the item has to decide where the value goes.
    WriteScene("Skins", R"({"objects": [
        {"name": "ui", "components": [{"type": "Canvas"}], "children": [
            {"name": "Badge", "components": [{"type": "RectTransform", "id": "rt"}, {"type": "Image", "id": "img"}]},
            {"name": "Looks", "components": [{"type": "Variants", "id": "night", "fields": {"name": "night", "vars": [
                {"name": "color", "target": "img", "value_Color": [0, 0, 0, 0.5]},
                {"name": "sizeDelta", "target": "rt", "value_Vector2": [30, 40]},
                {"name": "color", "target": {"asset": "ui/blue.json", "type": "Material"}, "value_Color": [0, 1, 0, 1]},
                {"name": "enabled", "target": "img", "value_bool": false}
            ]}}]},)" + ButtonJson("Night", "night", "Apply") + "]}]}");
    Load("Skins");
    Click("ui/Night");
    EXPECT_TRUE(Errors().empty());
    host.RunLua("img = SceneObject.Find('ui/Badge'):GetComponent('Image')");
    EXPECT_EQ(host.Eval<double>("img.color.a"), 0.5);
    EXPECT_FALSE(host.Eval<bool>("img.enabled"));
    EXPECT_EQ(host.Eval<double>("SceneObject.Find('ui/Badge'):GetComponent('RectTransform').sizeDelta.y"), 40);
    // Asks for the asset by its path again and must get the very material the variant wrote to:
    // the file gives green 0, the variant 1.
    const auto blue = std::dynamic_pointer_cast<engine::Material>(
        scenes.Assets().Resolve({{"asset", "ui/blue.json"}}, "Material"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->color().g, 1);
}

// A write that fails ends the apply at that item, and a utility apply at that component.
TEST_F(SceneScripts, FailedWriteStopsTheRest) {
    // The second item sends -1 to Guard, which refuses it. The items around it and the component
    // on the child show how far the apply got.
    WriteScene("Guarded", R"({"objects": [
        {"name": "Root", "id": "root", "components": [
            {"type": "Guard", "id": "g"}, {"type": "VariantProbe", "id": "p"},
            {"type": "Variants", "fields": {"name": "set", "vars": [
                {"name": "label", "target": "p", "value_String": "first"},
                {"name": "value", "target": "g", "value_float": -1},
                {"name": "count", "target": "p", "value_int": 2}
            ]}}], "children": [
            {"name": "Later", "components": [{"type": "Variants", "fields": {"name": "set", "vars": [
                {"name": "flag", "target": "p", "value_bool": true}]}}]}
        ]}
    ]})");
    Load("Guarded");
    auto* probe = On<VariantProbe>("Root");
    // Called from C++ and not by a click, so the type of the exception can be checked.
    EXPECT_THROW(VariantsUtility::Apply(host.World().Find("Root"), "set"), std::invalid_argument);
    // What was written before the failure stays; nothing is rolled back.
    EXPECT_EQ(probe->label, "first");
    EXPECT_EQ(probe->count, 0);
    EXPECT_FALSE(probe->flag) << "the later component is not applied";
}

TEST_F(SceneScripts, UtilityApplySelectsByNameAndActivity) {
    // Three components are named "on": one on the root, one on an inactive child and one on an
    // active child. Each writes a different probe field, so the fields tell which of them were
    // applied.
    WriteScene("Tree", R"({"objects": [
        {"name": "Root", "components": [
            {"type": "VariantProbe", "id": "p"},
            {"type": "Variants", "fields": {"name": "on", "vars": [{"name": "flag", "target": "p", "value_bool": true}]}},
            {"type": "Variants", "fields": {"name": "other", "vars": [{"name": "count", "target": "p", "value_int": 9}]}}
        ], "children": [
            {"name": "Hidden", "active": false, "components": [{"type": "Variants", "fields": {"name": "on", "vars": [
                {"name": "label", "target": "p", "value_String": "hidden"}]}}]},
            {"name": "Shown", "components": [{"type": "Variants", "fields": {"name": "on", "vars": [
                {"name": "v2", "target": "p", "value_Vector2": [1, 1]}]}}]}
        ]}
    ]})");
    Load("Tree");
    auto* probe = On<VariantProbe>("Root");
    SceneObject* root = host.World().Find("Root");
    // The third argument leaves out inactive objects; the call further down omits it and reaches
    // the hidden one too.
    VariantsUtility::Apply(root, "on", false);
    EXPECT_TRUE(probe->flag) << "the root's own component";
    EXPECT_EQ(probe->v2.x, 1);
    EXPECT_EQ(probe->label, "") << "inactive descendants are left out";
    EXPECT_EQ(probe->count, 0) << "another name";
    VariantsUtility::Apply(root, "on");
    EXPECT_EQ(probe->label, "hidden");
    // A null root must return without throwing, or the test fails here.
    VariantsUtility::Apply(nullptr, "on");  // nothing to do
}

TEST(VarientItem, ValueForTypeAndClearReferences) {
    components::VarientItem item;
    item.value_int = 4;
    item.value_String = "text";
    engine::World world;
    item.value_Object = world.CreateObject("thing");
    // any_cast throws unless the stored type is exactly the one asked for, so this checks the type
    // along with the value.
    EXPECT_EQ(std::any_cast<std::int32_t>(item.ValueForType(engine::ValueTypeOf<std::int32_t>())), 4);
    // No widening takes place: value_int holds 4, yet a 64-bit integer gets an empty result. In
    // the scene test above that is what turns `big` into 0.
    EXPECT_FALSE(item.ValueForType(engine::ValueTypeOf<std::int64_t>()).has_value());
    // The same stored object is given out for a SceneObject reference but not for one of the base
    // kind.
    EXPECT_FALSE(item.ValueForType(engine::ValueTypeOf<engine::Ref<engine::Object>>()).has_value());
    EXPECT_TRUE(item.ValueForType(engine::ValueTypeOf<engine::Ref<SceneObject>>()).has_value());
    EXPECT_FALSE(item.ValueForType(engine::ValueTypeOf<std::vector<int>>()).has_value());
    // Empties the string along with the object reference, while plain numbers keep their values.
    item.ClearReferences();
    EXPECT_EQ(item.value_String, "");
    EXPECT_EQ(item.value_Object.Get(), nullptr);
    EXPECT_EQ(item.value_int, 4);
}

// --- containers and the panel ---

TEST_F(SceneScripts, ContainersWrapAtBothEnds) {
    struct Case {
        const char* name;
        int count;
        int start;
        std::vector<std::string> calls;  // "Next", "Previous", or a number for Show
        std::vector<int> shown;          // the only active container after each call
    };
    // An index past the end goes to 0 and one below zero goes to the last. It is not a remainder:
    // Show(5) with three containers gives 0, where 5 modulo 3 would give 2.
    const Case cases[] = {
        {"next past the end", 3, 2, {"Next", "Next"}, {0, 1}},
        {"previous before the start", 3, 0, {"Previous", "Previous"}, {2, 1}},
        {"show beyond the count", 3, 1, {"5"}, {0}},
        {"show minus one", 3, 0, {"-1"}, {2}},
        {"show the current one", 3, 1, {"1"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string containers, refs;
        // With three containers `refs` becomes "c0", "c1", "c2". Entries in `containers` end in a
        // comma, as the manager follows them in the list; `refs` puts its commas between the ids.
        for (int i = 0; i < c.count; ++i) {
            containers += R"({"name": "C)" + std::to_string(i) + R"(", "id": "c)" + std::to_string(i) + "\"},";
            refs += std::string(i ? ", " : "") + "\"c" + std::to_string(i) + "\"";
        }
        std::string buttons;
        // One button for each call, named by its position, because a stored call has a fixed
        // method and argument.
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const std::string& call = c.calls[i];
            const bool show = call != "Next" && call != "Previous";
            buttons += std::string(i ? "," : "") + ButtonJson("B" + std::to_string(i), "m", show ? "Show" : call, show ? call : "");
        }
        // The same scene name is written again for each case, so the load has to follow the write.
        WriteScene("Steps", R"({"objects": [)" + containers + R"(
            {"name": "Manager", "components": [{"type": "TestSceneManager", "id": "m", "fields": {
                "m_Containers": [)" + refs + R"(], "m_CurrentIndex": )" + std::to_string(c.start) + R"(}}]},
            {"name": "ui", "components": [{"type": "Canvas"}], "children": [)" + buttons + "]}]}");
        Load("Steps");
        auto* manager = On<components::TestSceneManager>("Manager");
        ASSERT_NE(manager, nullptr);
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            Click("ui/B" + std::to_string(i));
            // Looks at all the containers and not just the expected one, so a container that was
            // left active fails the test too.
            std::vector<int> active;
            for (int k = 0; k < c.count; ++k) {
                if (manager->m_Containers[k]->IsActiveSelf()) active.push_back(k);
            }
            EXPECT_EQ(active, std::vector<int>{c.shown[i]}) << "after call " << i;
        }
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(SceneScripts, ContainersOutsideTheDataModelAreSkipped) {
    WriteScene("Odd", R"({"objects": [
        {"name": "A", "id": "a"}, {"name": "B", "id": "b"},
        {"name": "Empty", "components": [{"type": "TestSceneManager", "fields": {"m_Containers": [], "m_CurrentIndex": 0}}]},
        {"name": "Far", "components": [{"type": "TestSceneManager", "fields": {"m_Containers": ["a", "b"], "m_CurrentIndex": 7}}]}
    ]})");
    Load("Odd");
    auto* empty = On<components::TestSceneManager>("Empty");
    auto* far = On<components::TestSceneManager>("Far");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(far, nullptr);
    // With no containers there is no index to wrap to; both calls must return without touching the
    // list.
    empty->Next();
    empty->Show(3);
    // 7 modulo 2 would be 1; the manager goes to 0, as Show does past the end.
    EXPECT_EQ(far->m_CurrentIndex, 0) << "index 7 wraps to 0 at creation";
    // Both pointers are taken while the objects exist; after the Destroy below `b` is not used
    // again.
    SceneObject* a = far->m_Containers[0].Get();
    SceneObject* b = far->m_Containers[1].Get();
    EXPECT_TRUE(a->IsActiveSelf());
    EXPECT_FALSE(b->IsActiveSelf());
    host.World().Destroy(b);
    // Lets the destruction finish before the manager is asked to step onto that container.
    host.Step();
    // The index moves on to 1 although its object is gone, so the second Next wraps to 0 and shows
    // A again. Had the first call stayed at 0, the second would have ended at 1.
    far->Next();  // to the destroyed container
    far->Next();
    EXPECT_EQ(far->m_CurrentIndex, 0);
    EXPECT_TRUE(a->IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SceneScripts, SettingsMenuTogglesItsObject) {
    WriteScene("Menu", R"({"objects": [
        {"name": "Panel", "components": [{"type": "SettingsMenu", "id": "menu"}]},
        {"name": "ui", "components": [{"type": "Canvas"}], "children": [)" +
                       ButtonJson("Gear", "menu", "Toggle") + "]}]}");
    Load("Menu");
    SceneObject* panel = host.World().Find("Panel");
    // The panel is already active, so the first click changes nothing to be seen: the menu's flag
    // goes from false to true and the object is set active again. The second click hides it.
    Click("ui/Gear");
    EXPECT_TRUE(panel->IsActiveSelf()) << "the flag starts false and is inverted first";
    Click("ui/Gear");
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(SceneScripts, ChangeSceneReplacesTheOpenScenes) {
    // The scene to go to is written first, so it exists when the button asks for it.
    WriteScene("Next", R"({"objects": [{"name": "Arrived"}]})");
    WriteScene("Start", R"({"objects": [
        {"name": "Switch", "components": [{"type": "ChangeScene", "id": "go"}]},
        {"name": "ui", "components": [{"type": "Canvas"}], "children": [)" +
                        ButtonJson("Go", "go", "Load", "\"Next\"") + "," + ButtonJson("Lost", "go", "Load", "\"Nowhere\"") +
                        "]}]}");
    Load("Start");
    // Invoked from a script, the loader's error reaches the script.
    const std::string error = host.Eval<std::string>(
        "select(2, pcall(click, 'ui/Lost'))");
    EXPECT_NE(error.find("scene 'Nowhere' not found"), std::string::npos) << error;
    EXPECT_NE(host.World().Find("Switch"), nullptr) << "an unknown scene loses nothing";
    Click("ui/Go");
    // The frame lets the change of scene finish before the objects are looked up.
    host.Step();
    EXPECT_NE(host.World().Find("Arrived"), nullptr);
    EXPECT_EQ(host.World().Find("Switch"), nullptr);
    EXPECT_TRUE(Errors().empty());
}

// --- slicing ---

// A unit cube around the origin with outward normals, one quad per face, wound counter-clockwise.
std::string CubeMesh() {
    // Has 24 vertices and not 8, since a corner needs a separate normal for each of its three
    // faces. A quad a, b, c, d gives the triangles a, b, c and a, c, d. For the first face (b - a)
    // x (c - a) is (1,0,0) x (1,1,0) = (0,0,1), which agrees with its normal.
    return R"({"type": "Mesh", "fields": {
        "vertices": [[-0.5,-0.5,0.5],[0.5,-0.5,0.5],[0.5,0.5,0.5],[-0.5,0.5,0.5],
                     [0.5,-0.5,-0.5],[-0.5,-0.5,-0.5],[-0.5,0.5,-0.5],[0.5,0.5,-0.5],
                     [-0.5,0.5,0.5],[0.5,0.5,0.5],[0.5,0.5,-0.5],[-0.5,0.5,-0.5],
                     [-0.5,-0.5,-0.5],[0.5,-0.5,-0.5],[0.5,-0.5,0.5],[-0.5,-0.5,0.5],
                     [0.5,-0.5,0.5],[0.5,-0.5,-0.5],[0.5,0.5,-0.5],[0.5,0.5,0.5],
                     [-0.5,-0.5,-0.5],[-0.5,-0.5,0.5],[-0.5,0.5,0.5],[-0.5,0.5,-0.5]],
        "normals": [[0,0,1],[0,0,1],[0,0,1],[0,0,1],[0,0,-1],[0,0,-1],[0,0,-1],[0,0,-1],
                    [0,1,0],[0,1,0],[0,1,0],[0,1,0],[0,-1,0],[0,-1,0],[0,-1,0],[0,-1,0],
                    [1,0,0],[1,0,0],[1,0,0],[1,0,0],[-1,0,0],[-1,0,0],[-1,0,0],[-1,0,0]],
        "subMeshes": [{"triangles": [0,1,2, 0,2,3, 4,5,6, 4,6,7, 8,9,10, 8,10,11,
                                     12,13,14, 12,14,15, 16,17,18, 16,18,19, 20,21,22, 20,22,23]}]}})";
}

class Slicing : public SceneScripts {
protected:
    // The base constructor has run by now, so the host and the registered types are ready.
    Slicing() {
        host.Game().Write("Resources/meshes/cube.json", CubeMesh());
        host.Game().Write("Resources/materials/stone.json", R"({"colors": {"_Color": [0.5, 0.5, 0.5, 1]}})");
        // Red is 1 here and 0.5 in the stone, which is how a test tells the section material from
        // the cube's own.
        host.Game().Write("Resources/materials/cut.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
    }
    // The cube at the origin, the slicer at height `y` looking up, so the plane is y = `y`.
    components::SliceTest& Scene(float y, const std::string& force = "[0, 0, -100]") {
        // The slicer gets the cube and the blade by id, and its three buttons stand for a cut, a
        // piece that is pushed and a piece that is held. The default force has no x part, so a
        // test can know it exactly.
        WriteScene("Cut", R"({"objects": [
            {"name": "Cube", "id": "cube", "components": [
                {"type": "MeshHolder", "fields": {"mesh": {"asset": "meshes/cube.json"}}},
                {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/stone.json"}]}}]},
            {"name": "Blade", "id": "blade", "transform": {"position": [0, )" + std::to_string(y) + R"(, 0], "euler": [-90, 0, 0]}},
            {"name": "Slicer", "components": [{"type": "SliceTest", "id": "slice", "fields": {
                "sourceGo": "cube", "slicerGo": "blade", "sectionMat": {"asset": "materials/cut.json"}, "force": )" + force + R"(}}]},
            {"name": "ui", "components": [{"type": "Canvas"}], "children": [)" +
                       ButtonJson("Cut", "slice", "Slice") + "," + ButtonJson("Drop", "slice", "CreatePiece", "false") + "," +
                       ButtonJson("Hold", "slice", "CreatePiece", "true") + "]}]}");
        Load("Cut");
        // The component belongs to the scene just loaded, so the reference must not be used after
        // another call of Scene.
        return *On<components::SliceTest>("Slicer");
    }
};

TEST_F(Slicing, CutThroughTheMiddleGivesTwoClosedParts) {
    // Off the centre on purpose: the parts are 0.4 and 0.6 high, so swapped parts would fail the
    // bounds below.
    components::SliceTest& slicer = Scene(0.1f);
    Click("ui/Cut");
    ASSERT_TRUE(Errors().empty());
    // Stops the test here if there is no hull, since the next line reads through the optional.
    ASSERT_TRUE(slicer.LastHull().has_value());
    const engine::SlicedHull& hull = *slicer.LastHull();
    struct Side {
        const char* name;
        const engine::Mesh& mesh;
        float lo, hi;
        float facing;  // the cap's normal, along y
    };
    // The upper part is open at its bottom, so its cap faces down, -1; the lower part's cap faces
    // up, 1.
    for (const Side& side : {Side{"upper", *hull.upper, 0.1f, 0.5f, -1}, Side{"lower", *hull.lower, -0.5f, 0.1f, 1}}) {
        SCOPED_TRACE(side.name);
        ASSERT_EQ(side.mesh.subMeshes.size(), 2u) << "the cube's sub-mesh and the cross-section";
        for (engine::Vector3 v : side.mesh.vertices) {
            EXPECT_GE(v.y, side.lo - 1e-5f);
            EXPECT_LE(v.y, side.hi + 1e-5f);
        }
        // The cross-section comes after the cube's own sub-mesh. The piece's materials rely on
        // that order, with the section material last.
        const std::vector<int>& cap = side.mesh.subMeshes[1].triangles;
        // Two triangles are the fewest that can cover a square.
        ASSERT_GE(cap.size(), 6u);
        double area = 0;
        for (std::size_t i = 0; i < cap.size(); i += 3) {
            const engine::Vector3 a = side.mesh.vertices[cap[i]], b = side.mesh.vertices[cap[i + 1]],
                                  c = side.mesh.vertices[cap[i + 2]];
            EXPECT_NEAR(a.y, 0.1f, 1e-5f);
            // The cap lies flat in y, so the cross product points along y. Its sign gives the side
            // the triangle faces and its length is twice the triangle's area.
            const engine::Vector3 face = engine::Cross(b - a, c - a);
            // Points along one side of the square make flat triangles of the fan; the rest face out.
            if (std::abs(face.y) > 1e-6f) EXPECT_GT(face.y * side.facing, 0) << "the cap faces out of its part";
            // The sum must come to 1, the section of a unit cube: a gap would make it smaller,
            // triangles lying over one another larger.
            area += 0.5 * std::abs(face.y);
        }
        EXPECT_NEAR(area, 1.0, 1e-4);
        // Closed: every edge is shared by exactly two triangles, counting welded positions.
        std::map<std::pair<std::string, std::string>, int> edges;
        // Names a position by its coordinates in steps of 0.0001, so 0.5 becomes 5000 and 0.1
        // becomes 1000. Vertices that share a corner but differ in normal or sub-mesh get the same
        // key.
        auto key = [&](int i) {
            const engine::Vector3 v = side.mesh.vertices[i];
            return std::to_string(std::lround(v.x * 1e4)) + "," + std::to_string(std::lround(v.y * 1e4)) + "," +
                   std::to_string(std::lround(v.z * 1e4));
        };
        // Counts over both sub-meshes together, since the rim of the cap is shared with the cut
        // walls.
        for (const engine::SubMesh& sub : side.mesh.subMeshes) {
            for (std::size_t i = 0; i < sub.triangles.size(); i += 3) {
                for (int k = 0; k < 3; ++k) {
                    // The modulo closes the triangle: for k = 2 the edge runs from the third
                    // corner back to the first.
                    std::string p = key(sub.triangles[i + k]), q = key(sub.triangles[i + (k + 1) % 3]);
                    // Neighbouring triangles run along a shared edge in opposite directions;
                    // sorting the ends makes them one entry.
                    if (q < p) std::swap(p, q);
                    ++edges[{p, q}];
                }
            }
        }
        // A use of 1 means a hole along that edge, and more than 2 means surfaces that meet or lie
        // double there.
        for (const auto& [edge, uses] : edges) EXPECT_EQ(uses, 2) << edge.first << " - " << edge.second;
    }
}

TEST_F(Slicing, PlaneOutsideTheMeshStoresNone) {
    components::SliceTest& slicer = Scene(0.1f);
    // A good cut first, so that there is a stored hull for the miss to replace.
    Click("ui/Cut");
    ASSERT_TRUE(slicer.LastHull().has_value());
    // At height 3 the plane lies above the cube's top at 0.5; the blade keeps its tilt.
    host.World().Find("Blade")->GetTransform().SetPosition({0, 3, 0});
    Click("ui/Cut");
    EXPECT_FALSE(slicer.LastHull().has_value()) << "a miss replaces the last hull";
    Click("ui/Drop");
    EXPECT_EQ(host.World().Find("Cube (upper)"), nullptr) << "no hull, no piece";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Slicing, PiecesStayPutOrArePushed) {
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "pushed");
        components::SliceTest& slicer = Scene(0.1f);
        // The piece is made from the stored hull, so the cut has to come first.
        Click("ui/Cut");
        Click(kinematic ? "ui/Hold" : "ui/Drop");
        SceneObject* piece = host.World().Find("Cube (upper)");
        ASSERT_NE(piece, nullptr);
        auto* renderer = piece->GetComponent<engine::MeshRenderer>();
        // One material for each sub-mesh of the part: the stone for the cube's faces and the red
        // one for the section.
        ASSERT_EQ(renderer->materials.size(), 2u);
        EXPECT_EQ(renderer->materials[1]->color().r, 1) << "the section material last";
        auto* body = piece->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Keeps gravity from adding to the motion, so that the force alone is measured.
        body->SetUseGravity(false);
        const engine::Vector3 before = piece->GetTransform().GetPosition();
        host.Step(0.021f, 1);  // one fixed step
        const engine::Vector3 after = piece->GetTransform().GetPosition();
        if (kinematic) {
            EXPECT_EQ(after.z, before.z);
        } else {
            EXPECT_EQ(slicer.LastForce().x, 0);
            EXPECT_EQ(slicer.LastForce().z, -100);
            // One fixed step of a unit mass under (0, 0, -100).
            const float dt = host.World().GetClock().fixedDeltaTime();
            // Velocity gained is force times time over mass: with a fixed step of 0.02 s and a
            // mass of 1 that is -2. A push given at once as an impulse would give -100 instead.
            EXPECT_NEAR(body->GetVelocity().z, -100 * dt / body->GetMass(), 1e-3);
            EXPECT_LT(after.z, before.z);
        }
        // The next pass looks a piece up by the same name, so this one is removed first.
        host.World().Destroy(piece);
    }
}

TEST_F(Slicing, RandomSidewaysForceStaysWithinItsBound) {
    // The x of the force is a bound and not a value: a piece gets a random x between -4 and 4.
    // With the bound at 0, as in the other tests, x is exactly 0.
    components::SliceTest& slicer = Scene(0.1f, "[4, 0, -100]");
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    engine::Random::InitState(11);
    Click("ui/Cut");
    for (int i = 0; i < 20; ++i) {
        // One cut serves for all the pieces. Each click makes another piece with a new draw, and
        // LastForce tells of the latest one.
        Click("ui/Drop");
        EXPECT_LE(std::abs(slicer.LastForce().x), 4);
    }
}

}  // namespace
