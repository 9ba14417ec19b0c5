// The scene-object members that are not event attachments: sorting order, eat-touch, particle
// emission, transform copy and the object's Lua table.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/ui/UIHitTest.h"
#include "src/Extends/LuaTableExt.h"
#include "src/components/view/NoDrawingRayCast.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::Canvas;
using engine::SceneObject;
using engine::SortingGroup;
using extendstest::ForwarderFixture;

class SceneObjectMembers : public ForwarderFixture {
protected:
    // Creates the object directly in the world under its parent; the tests use Object instead for
    // those that a script calls by name.
    SceneObject& Child(const std::string& name, SceneObject& parent) {
        return *host.World().CreateObject(name, &parent.GetTransform());
    }
    // The default order of 1 differs from the values the scripts set, 7 and -3, so an order still
    // at 1 proves that the walk did not touch that component.
    static Canvas* AddCanvas(SceneObject& object, bool overrideSorting, int order = 1) {
        auto* canvas = object.AddComponent<Canvas>();
        canvas->SetOverrideSorting(overrideSorting);
        canvas->SetSortingOrder(order);
        return canvas;
    }
    static SortingGroup* AddGroup(SceneObject& object, int order = 1) {
        auto* group = object.AddComponent<SortingGroup>();
        group->SetSortingOrder(order);
        return group;
    }
};

TEST_F(SceneObjectMembers, SortingOrderReachesTheNearestCanvasAndGroupInEveryBranch) {
    SceneObject& root = Object("root");
    // Only the child's canvas changes, not the grandchild's below it.
    SceneObject& a = Child("a", root);
    Canvas* aCanvas = AddCanvas(a, true);
    Canvas* aDeeper = AddCanvas(Child("a1", a), true);
    // A canvas that does not override sorting is passed over.
    SceneObject& b = Child("b", root);
    Canvas* bPlain = AddCanvas(b, false);
    Canvas* bBelow = AddCanvas(Child("b1", b), true);
    // Groups stop at the nearest one; canvases are still looked for below a group.
    SceneObject& c = Child("c", root);
    SortingGroup* cGroup = AddGroup(c);
    SceneObject& c1 = Child("c1", c);
    SortingGroup* cDeeper = AddGroup(c1);
    Canvas* cCanvas = AddCanvas(c1, true);
    // Inactive branches are walked too.
    SceneObject& d = Child("d", root);
    d.SetActive(false);
    SortingGroup* dGroup = AddGroup(Child("d1", d));

    // The fraction is dropped, so 7.9 arrives as 7 and not 8.
    host.RunLua("root:setSortingOrder(7.9)");
    EXPECT_EQ(aCanvas->GetSortingOrder(), 7);
    EXPECT_EQ(aDeeper->GetSortingOrder(), 1);
    EXPECT_EQ(bPlain->GetSortingOrder(), 1);
    // The plain canvas above kept its 1, but it did not end the search: this one below it is the
    // nearest canvas that overrides sorting.
    EXPECT_EQ(bBelow->GetSortingOrder(), 7);
    EXPECT_EQ(cGroup->GetSortingOrder(), 7);
    EXPECT_EQ(cDeeper->GetSortingOrder(), 1);
    // cCanvas sits on the same object as cDeeper, which kept its order. The search for groups
    // ended at c while the one for canvases went on, so the two must be tracked separately in each
    // branch.
    EXPECT_EQ(cCanvas->GetSortingOrder(), 7);
    EXPECT_EQ(dGroup->GetSortingOrder(), 7);
}

// A canvas or group on the starting object is set as well, but the search below it goes on as if
// it were not there. The child's own pair then ends its branch, which is why the grandchild keeps
// 1.
TEST_F(SceneObjectMembers, TheObjectsOwnCanvasAndGroupDoNotStopTheWalk) {
    SceneObject& root = Object("root");
    Canvas* own = AddCanvas(root, true);
    SortingGroup* ownGroup = AddGroup(root);
    SceneObject& child = Child("child", root);
    Canvas* childCanvas = AddCanvas(child, true);
    SortingGroup* childGroup = AddGroup(child);
    Canvas* grandchild = AddCanvas(Child("grandchild", child), true);

    host.RunLua("root:setSortingOrder(-3)");
    EXPECT_EQ(own->GetSortingOrder(), -3);
    EXPECT_EQ(ownGroup->GetSortingOrder(), -3);
    EXPECT_EQ(childCanvas->GetSortingOrder(), -3);
    EXPECT_EQ(childGroup->GetSortingOrder(), -3);
    EXPECT_EQ(grandchild->GetSortingOrder(), 1);
}

TEST_F(SceneObjectMembers, GetSortingOrderAddsAnOverridingCanvasOnlyWhenThereIsNone) {
    SceneObject& bare = Object("bare");
    // Reading has a side effect: on an object without a canvas it adds one with override sorting
    // on, and returns its order, 0.
    EXPECT_EQ(host.Eval<int>("bare:getSortingOrder()"), 0);
    ASSERT_NE(bare.GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(bare.GetComponent<Canvas>()->GetOverrideSorting());

    SceneObject& plain = Object("plain");
    // An existing canvas is used as it is: its order 5 comes back, its override flag stays off and
    // no second canvas appears.
    AddCanvas(plain, false, 5);
    EXPECT_EQ(host.Eval<int>("plain:getSortingOrder()"), 5);
    EXPECT_FALSE(plain.GetComponent<Canvas>()->GetOverrideSorting());
    EXPECT_EQ(plain.GetComponents<Canvas>().size(), 1u);
}

TEST_F(SceneObjectMembers, EatTouchCatchesPointerRaysWithoutDrawing) {
    engine::Screen::SetResolution(200, 100);
    engine::RenderSystem::Install(host.World());
    SceneObject& ui = *host.World().CreateObject("ui");
    ui.AddComponent<Canvas>();
    // Created before `blocker` under the same parent, so it lies behind. It is what the ray should
    // hit once eat-touch is off.
    auto* behind = Child("behind", ui).AddComponent<engine::Graphic>();
    SceneObject& blocker = Object("blocker", &ui);
    engine::RectTransform& rect = engine::RectTransform::GetOrAdd(blocker);
    // Anchors from 0 to 1 with a zero size delta stretch the rectangle over its parent. Both
    // objects thus cover the whole 200 by 100 screen, and at (50,50) just their order and the
    // eat-touch state decide which one is hit.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    behind->GetRectTransform().SetAnchorMin({0, 0});
    behind->GetRectTransform().SetAnchorMax({1, 1});
    behind->GetRectTransform().SetSizeDelta({0, 0});

    host.RunLua("blocker:setEatTouch(true)");
    host.Step();
    auto* target = blocker.GetComponent<components::NoDrawingRayCast>();
    ASSERT_NE(target, nullptr);
    // The ray returns the component that setEatTouch added, not the graphic behind it.
    EXPECT_EQ(engine::UIHitTest::Raycast(host.World(), {50, 50}), target);
    // A frame has run by now, so an empty mesh and a rebuild count of 0 show that the component
    // catches rays without ever building geometry.
    EXPECT_TRUE(target->GetMesh().empty());
    EXPECT_EQ(target->GetRebuildCount(), 0);

    host.RunLua("blocker:setEatTouch(false)");
    EXPECT_EQ(engine::UIHitTest::Raycast(host.World(), {50, 50}), behind);
    // Turning eat-touch off leaves the component on the object and merely stops it from catching
    // rays.
    EXPECT_EQ(blocker.GetComponents<components::NoDrawingRayCast>().size(), 1u);
    engine::Screen::Reset();
}

TEST_F(SceneObjectMembers, ParticleMembersCoverTheObjectAndItsActiveDescendants) {
    SceneObject& root = Object("root");
    auto* own = root.AddComponent<engine::ParticleSystem>();
    own->main().startLifetime = engine::MinMaxCurve(2);
    auto* child = Child("child", root).AddComponent<engine::ParticleSystem>();
    child->main().startLifetime = engine::MinMaxCurve(1, 4);  // the constant of two constants is the upper one
    SceneObject& hidden = Child("hidden", root);
    auto* inactive = hidden.AddComponent<engine::ParticleSystem>();
    // The longest lifetime of all, on an object made inactive: a result of 9 below would mean that
    // inactive descendants were counted.
    inactive->main().startLifetime = engine::MinMaxCurve(9);
    hidden.SetActive(false);
    auto* curve = Child("curve", root).AddComponent<engine::ParticleSystem>();
    curve->main().startLifetime = engine::MinMaxCurve(3.5f);
    curve->main().startLifetime.SetMode(engine::ParticleSystemCurveMode::Curve);

    // The active systems hold 2, the pair 1 and 4, and a curve set up from 3.5, so the maximum is
    // 4, from the upper constant of the child.
    EXPECT_FLOAT_EQ(host.Eval<float>("root:getParticleMaxLeftTime()"), 4);
    // Gives the same maximum as the plain query and turns emission off on the active systems in
    // the same call; the inactive one keeps emitting.
    EXPECT_FLOAT_EQ(host.Eval<float>("root:stopParticleEmissionAndReturnMaxLeftTime()"), 4);
    for (auto* system : {own, child, curve}) EXPECT_FALSE(system->emission().enabled);
    EXPECT_TRUE(inactive->emission().enabled);
    host.RunLua("root:playParticleEmission()");
    for (auto* system : {own, child, curve}) EXPECT_TRUE(system->emission().enabled);
    host.RunLua("root:stopParticleEmission()");
    EXPECT_FALSE(own->emission().enabled);

    SceneObject& empty = Object("empty");
    // The result never drops below 0 here: no particle system gives 0, and so does a single one
    // with a lifetime of -1.
    EXPECT_EQ(host.Eval<float>("empty:getParticleMaxLeftTime()"), 0);
    empty.AddComponent<engine::ParticleSystem>()->main().startLifetime = engine::MinMaxCurve(-1);
    EXPECT_EQ(host.Eval<float>("empty:getParticleMaxLeftTime()"), 0);
}

TEST_F(SceneObjectMembers, SetTheSameTransformCopiesLocalValuesAndKeepsParents) {
    SceneObject& parent = *host.World().CreateObject("parent");
    // The offset separates local from world copying: local values give (1,2,3), while matching the
    // world position would need (-99,2,3) under this parent.
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject& object = Object("object", &parent);
    SceneObject& other = Object("other");
    other.GetTransform().SetLocalPosition({1, 2, 3});
    other.GetTransform().SetLocalEulerAngles({0, 0, 90});
    other.GetTransform().SetLocalScale({2, 3, 4});
    host.RunLua("object:setTheSameTransform(other)");
    EXPECT_EQ(object.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_EQ(object.GetTransform().GetLocalPosition(), other.GetTransform().GetLocalPosition());
    // A quarter turn about z has z and w both near 0.7071, so these two parts describe the
    // rotation. They are compared with a tolerance because they are floating-point values.
    const engine::Quaternion copied = object.GetTransform().GetLocalRotation();
    const engine::Quaternion original = other.GetTransform().GetLocalRotation();
    EXPECT_NEAR(copied.z, original.z, 1e-6f);
    EXPECT_NEAR(copied.w, original.w, 1e-6f);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), other.GetTransform().GetLocalScale());
    // nil must raise an error that the script can catch with pcall, not be ignored.
    EXPECT_FALSE(host.Eval<bool>("pcall(function() object:setTheSameTransform(nil) end)"));
}

TEST_F(SceneObjectMembers, TheLuaTableIsTheSameTableAndNilClearsIt) {
    SceneObject& object = Object("target");
    // The first read already adds the component that holds the table, although there is no table
    // yet and the script sees nil.
    EXPECT_TRUE(host.Eval<bool>("target:getLuaTable() == nil"));
    EXPECT_NE(object.GetComponent<Extends::LuaTableExt>(), nullptr);
    // The count is changed through the getter and read back through `t`: a copy made on the way in
    // or out would leave t.count at 1.
    host.RunLua("t = {count = 1} target:setLuaTable(t) target:getLuaTable().count = 2");
    EXPECT_EQ(host.Eval<int>("t.count"), 2);
    EXPECT_TRUE(host.Eval<bool>("target:getLuaTable() == t"));
    host.RunLua("target:setLuaTable(nil)");
    EXPECT_TRUE(host.Eval<bool>("target:getLuaTable() == nil"));
    // nil is accepted as a way to clear, but a value of another type, here a number, raises an
    // error.
    EXPECT_FALSE(host.Eval<bool>("pcall(function() target:setLuaTable(5) end)"));
    // Setting, reading and clearing all work on one component; none of these calls adds another.
    EXPECT_EQ(object.GetComponents<Extends::LuaTableExt>().size(), 1u);
}

}  // namespace
