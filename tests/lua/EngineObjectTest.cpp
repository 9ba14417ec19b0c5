// Scene objects, transforms and components as scripts use them.
#include <cmath>

#include "tests/lua/EngineFixture.h"

namespace enginetest {
namespace {

// Builds scene objects from Lua and checks hierarchy, component lookup and destruction, partly by
// reading the same world from C++. Scripts hold engine objects as userdata, and placements arrive
// as value tables. Objects keep one identity in Lua while they live, and after destruction they
// behave like nil when indexed. Destruction takes effect only as the world is stepped, so tests
// check both before and after a step.
TEST_F(EngineTest, ScriptsBuildAHierarchyAndReadPlacementsAsValueTypes) {
    Run(R"(
        root = SceneObject.New("root")
        child = SceneObject.New("child")
        other = SceneObject.New()
        child.transform:SetParent(root.transform)
        other.transform.parent = root.transform
        root.transform.position = Vector3.New(10, 0, 0)
        child.transform.localPosition = Vector3(1, 2, 3)
        root.transform.localScale = Vector3.New(2, 2, 2)
    )");
    EXPECT_EQ(Eval<std::string>("other.name"), "New Object");
    EXPECT_EQ(Eval<int>("root.transform.childCount"), 2);
    // Child indices start at zero and follow the order of attachment, whether by SetParent or by
    // assigning parent.
    EXPECT_TRUE(Eval<bool>("root.transform:GetChild(0) == child.transform and root.transform:GetChild(1) == other.transform"));
    EXPECT_TRUE(Eval<bool>("root.transform:Find('child') == child.transform and child.transform.parent == root.transform"));
    // World position goes through the parent's scale and position; values are Vector3 tables.
    EXPECT_TRUE(Eval<bool>("getmetatable(child.transform.position) == Vector3"));
    // Each axis is the root's position plus the scaled local value: 10 + 2 * 1 = 12, 2 * 2 = 4 and
    // 2 * 3 = 6.
    EXPECT_TRUE(Eval<bool>("child.transform.position == Vector3.New(12, 4, 6)"));
    EXPECT_TRUE(Eval<bool>("(child.transform.lossyScale - Vector3.New(2, 2, 2)).magnitude < 1e-6"));
    EXPECT_NEAR(Eval<double>("root.transform:InverseTransformPoint(Vector3.New(12, 4, 6)).z"), 3, 1e-5);

    Run("other.transform:SetAsFirstSibling()");
    EXPECT_EQ(Eval<int>("other.transform:GetSiblingIndex()"), 0);
    EXPECT_EQ(Eval<int>("child.transform:GetSiblingIndex()"), 1);

    Run("child.transform.localEulerAngles = Vector3.New(0, -90, 0)");
    // Angles read back between 0 and 360, so -90 becomes 270, and forward then points along
    // negative x.
    EXPECT_NEAR(Eval<double>("child.transform.localEulerAngles.y"), 270, 1e-3);
    EXPECT_NEAR(Eval<double>("child.transform.forward.x"), -1, 1e-5);
    // With false the local values are kept, so (1, 2, 3) becomes the world position; the child
    // does not stay at (12, 4, 6).
    Run("child.transform:SetParent(nil, false)");
    EXPECT_TRUE(Eval<bool>("child.transform.parent == nil and child.transform.position == Vector3.New(1, 2, 3)"));

    EXPECT_NE(ErrorOf("root.transform:GetChild(5)").find("out of range"), std::string::npos);
    EXPECT_EQ(ErrorOf("root.transform:SetParent('x')"), "invalid arguments to method: Transform.SetParent");
}

TEST_F(EngineTest, ComponentsAreFoundAndAddedByNameOrClassAndReachLuaAsTheirOwnClass) {
    Run(R"(
        o = SceneObject.New("holder")
        probe = o:AddComponent("Probe")
    )");
    // The component is added under its registered name Probe, but the text shows the name of its
    // Lua class.
    EXPECT_EQ(Eval<std::string>("tostring(probe)"), "holder (Game.Probe)");
    Run("probe.hits = 3");
    engine::SceneObject* holder = world.Find("holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetComponent<Probe>(), nullptr);
    // The value written by the script is read from the C++ component itself, so the userdata
    // refers to it and holds no copy.
    EXPECT_EQ(holder->GetComponent<Probe>()->hits, 3);

    // Every way of naming the type finds the same userdata.
    for (const char* lookup : {"o:GetComponent('Probe')", "o:GetComponent('Game.Probe')", "o:GetComponent(Game.Probe)",
                               "o:GetComponent(Behaviour)", "o.transform:GetComponent('Probe')",
                               "SceneObject.Find('holder'):GetComponentInChildren(Game.Probe)"}) {
        // The rawequal call bypasses any equality metamethod, so it proves one shared userdata and
        // not just two equal ones.
        EXPECT_TRUE(Eval<bool>(std::string("rawequal(") + lookup + ", probe)")) << lookup;
    }
    EXPECT_TRUE(Eval<bool>("o:GetComponent('Transform') == o.transform and probe.sceneObject == o"));
    // Asking for a component the object lacks gives nil, while adding one of an unregistered type
    // raises an error.
    EXPECT_TRUE(Eval<bool>("o:GetComponent('Camera') == nil"));
    // The two are the Transform, which the script never added, and the Probe.
    EXPECT_EQ(Eval<int>("#o:GetComponents(Component)"), 2);

    Run(R"(
        kid = SceneObject.New("kid")
        kid.transform:SetParent(o.transform)
    )");
    EXPECT_TRUE(Eval<bool>("rawequal(kid:GetComponentInParent('Probe'), probe)"));
    Run("o:SetActive(false)");
    // Searches skip inactive objects by default. The kid is inactive only through its parent, so
    // its own activeSelf stays true; passing true as the second argument includes such objects.
    EXPECT_TRUE(Eval<bool>("kid:GetComponentInParent('Probe') == nil and o:GetComponentInChildren('Probe') == nil"));
    EXPECT_TRUE(Eval<bool>("rawequal(kid:GetComponentInParent('Probe', true), probe)"));
    EXPECT_TRUE(Eval<bool>("not o.activeSelf and not kid.activeInHierarchy and kid.activeSelf"));

    EXPECT_EQ(ErrorOf("o:AddComponent('NoSuchThing')"),
              "AddComponent: no component type is registered as 'NoSuchThing'");
    EXPECT_EQ(ErrorOf("o:GetComponent(42)"), "a component type name or class expected, got number");
}

TEST_F(EngineTest, ADestroyedObjectReadsAsNilAndKeepsItsIdentityUntilThen) {
    Run(R"(
        a = SceneObject.New("a")
        a.tag = "Player"
        a.layer = 5
        b = SceneObject.New("b")
        b.transform.parent = a.transform
    )");
    EXPECT_TRUE(Eval<bool>("rawequal(SceneObject.Find('a'), a) and rawequal(SceneObject.FindWithTag('Player'), a)"));
    EXPECT_TRUE(Eval<bool>("rawequal(b.transform.parent.sceneObject, a) and a:CompareTag('Player') and a.layer == 5"));
    EXPECT_EQ(Eval<double>("a:GetInstanceID()"), static_cast<double>(world.Find("a")->GetInstanceID()));

    Run("SceneObject.Destroy(a)");
    EXPECT_TRUE(Eval<bool>("a.name == 'a'"));  // destruction waits for the end of the frame
    Step(0.1f);
    // The child b is destroyed together with its parent.
    EXPECT_TRUE(Eval<bool>("SceneObject.Find('a') == nil and SceneObject.Find('b') == nil"));
    EXPECT_EQ(ErrorOf("return a.name"), "attempt to index name on a nil value");
    // In Lua a userdata never equals nil, so a script needs IsNull to recognise a destroyed object
    // it still holds.
    EXPECT_TRUE(Eval<bool>("Object.IsNull(a) and Object.IsNull(nil) and not Object.IsNull(SceneObject.New('live'))"));
    EXPECT_EQ(ErrorOf("b:SetActive(true)"), "attempt to index SetActive on a nil value");
    // Destroying an object that is already gone raises an error, while a plain nil is accepted
    // silently.
    EXPECT_NE(ErrorOf("Object.Destroy(a)").find("Object.Destroy"), std::string::npos);
    EXPECT_EQ(ErrorOf("Object.Destroy(nil)"), "");

    Run("c = SceneObject.New('c')");
    // A Transform cannot be removed on its own.
    EXPECT_NE(ErrorOf("Object.Destroy(c.transform)").find("cannot destroy the Transform"), std::string::npos);
    Run("probe = c:AddComponent('Probe') Object.Destroy(probe, 0.25)");
    // The delay is 0.25, so the probe is still there at 0.2 and gone after the frame at 0.3, while
    // its object stays.
    Step(0.1f, 2);
    EXPECT_TRUE(Eval<bool>("c:GetComponent('Probe') ~= nil"));
    Step(0.1f);
    EXPECT_TRUE(Eval<bool>("c:GetComponent('Probe') == nil and c.name == 'c'"));
}

}  // namespace
}  // namespace enginetest
