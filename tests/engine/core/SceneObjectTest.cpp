/*
 * Checks how scene objects form a tree in a World: the order of children and roots, the lookups by
 * path, tag and component type, and which world counts as the current one. The Hierarchy fixture
 * builds a fresh tree for each of its tests, so a reordering in one does not reach the next. Order
 * is compared through lists of names, which keeps a failure readable. The later tests build their
 * own worlds, since they need single objects or the lifetime of the world itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"

using engine::SceneObject;
using engine::Transform;
using engine::World;

namespace {

class Marker : public engine::Behaviour {
public:
    int value = 0;
};

class Other : public engine::Component {};

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (Transform* child : t.Children()) names.push_back(child->GetSceneObject().GetName());
    return names;
}

std::vector<std::string> RootNames(const World& world) {
    std::vector<std::string> names;
    for (SceneObject* root : world.GetRootObjects()) names.push_back(root->GetName());
    return names;
}

class Hierarchy : public testing::Test {
protected:
    // root ─┬─ a ── deep
    //       ├─ b (inactive) ── hidden
    //       └─ c
    World world;
    // The initialisers run in declaration order, so world has to stand first and each parent
    // before its children. The order in which a, b and c are created is also their sibling order.
    SceneObject* root = world.CreateObject("root");
    SceneObject* a = world.CreateObject("a", &root->GetTransform());
    SceneObject* b = world.CreateObject("b", &root->GetTransform());
    SceneObject* c = world.CreateObject("c", &root->GetTransform());
    SceneObject* deep = world.CreateObject("deep", &a->GetTransform());
    SceneObject* hidden = world.CreateObject("hidden", &b->GetTransform());
    // Only b is switched off. Its child hidden keeps its own setting and drops out of the active
    // lookups because of its parent.
    void SetUp() override { b->SetActive(false); }
};

TEST_F(Hierarchy, ChildOrderAndSiblingIndex) {
    EXPECT_EQ(ChildNames(root->GetTransform()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c->GetTransform().GetSiblingIndex(), 2u);
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root->GetTransform()), (std::vector<std::string>{"c", "a", "b"}));
    // An index past the end is clamped, not refused: from c, a, b the object a moves to the last
    // place.
    a->GetTransform().SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(root->GetTransform()), (std::vector<std::string>{"c", "b", "a"}));
    b->GetTransform().SetAsLastSibling();
    EXPECT_EQ(ChildNames(root->GetTransform()), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(&root->GetTransform().GetChild(1), &a->GetTransform());
    // With three children the valid indices are 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(root->GetTransform().GetChild(3), std::out_of_range);
}

TEST_F(Hierarchy, RootsKeepOrderToo) {
    SceneObject* second = world.CreateObject("second");
    // An object that loses its parent joins the end of the root list, behind second, which was
    // created after it.
    a->GetTransform().SetParent(nullptr);
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"root", "second", "a"}));
    a->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"a", "root", "second"}));
    // Gaining a parent takes a out of the root list again; it does not return to its old place
    // under root.
    a->GetTransform().SetParent(&second->GetTransform());
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"root", "second"}));
    EXPECT_EQ(ChildNames(root->GetTransform()), (std::vector<std::string>{"b", "c"}));
}

TEST_F(Hierarchy, TransformFindWalksPathsIncludingInactive) {
    const Transform& r = root->GetTransform();
    EXPECT_EQ(r.Find("a"), &a->GetTransform());
    EXPECT_EQ(r.Find("a/deep"), &deep->GetTransform());
    EXPECT_EQ(r.Find("b/hidden"), &hidden->GetTransform());
    EXPECT_EQ(r.Find("deep"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(r.Find("a/missing"), nullptr);
    // An empty path finds nothing, not the transform it is asked of.
    EXPECT_EQ(r.Find(""), nullptr);
}

TEST_F(Hierarchy, WorldFindSeesActiveObjectsOnly) {
    EXPECT_EQ(world.Find("deep"), deep);
    EXPECT_EQ(world.Find("hidden"), nullptr);
    EXPECT_EQ(world.Find("b"), nullptr);
    // A path without a leading slash may start at any depth: a is not a root, yet 'a/deep' is
    // found, while '/a/deep' below is not.
    EXPECT_EQ(world.Find("a/deep"), deep);
    EXPECT_EQ(world.Find("/root/a/deep"), deep);
    EXPECT_EQ(world.Find("/a/deep"), nullptr) << "a leading slash anchors at a root";
    EXPECT_EQ(world.Find("root/b/hidden"), nullptr);
    EXPECT_EQ(world.Find("nothing"), nullptr);
}

TEST_F(Hierarchy, TagsAndFindWithTag) {
    deep->SetTag("Player");
    hidden->SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), deep);
    // Both deep and hidden carry the tag, but hidden lies under the inactive b and is left out.
    EXPECT_EQ(world.FindObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(root->CompareTag("Untagged"));
}

TEST_F(Hierarchy, ComponentLookupsRespectActivity) {
    Marker* onDeep = deep->AddComponent<Marker>();
    Marker* onHidden = hidden->AddComponent<Marker>();
    Marker* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onRoot) << "itself first";
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), onDeep);
    // Without the argument even b's own subtree yields nothing, because b and everything below it
    // is inactive; passing true brings hidden's marker back.
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Marker>(true), onHidden);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), onDeep);
    // The object a has no Marker of its own, so the search climbs to root; deep, one line up, is
    // answered by itself.
    EXPECT_EQ(a->GetComponentInParent<Marker>(), onRoot);
    EXPECT_EQ(hidden->GetComponentInParent<Other>(), nullptr);
    // The marker on root was added last and is still the answer, so the search does not follow the
    // order in which components were added.
    EXPECT_EQ(world.FindObjectOfType<Marker>(), onRoot);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(onDeep->GetComponent<Transform>(), &deep->GetTransform());
}

TEST(Components, AddGetAndRemoveKeepOrder) {
    World world;
    SceneObject* object = world.CreateObject("o");
    Marker* first = object->AddComponent<Marker>();
    Other* other = object->AddComponent<Other>();
    Marker* second = object->AddComponent<Marker>();
    // The Transform that comes with each object is counted too and holds index 0: one Transform,
    // two Markers and one Other make 4.
    ASSERT_EQ(object->GetComponentCount(), 4u);
    EXPECT_EQ(&object->GetComponentAt(0), &object->GetTransform());
    EXPECT_EQ(object->GetComponent<Marker>(), first);
    EXPECT_EQ(object->GetComponents<Marker>(), (std::vector<Marker*>{first, second}));
    EXPECT_EQ(object->GetComponent("Other"), other);
    EXPECT_EQ(other->GetName(), "o");
    // From here on first must not be used; the lookup by type moves on to the next Marker in
    // order.
    object->RemoveComponent(*first);
    EXPECT_EQ(object->GetComponent<Marker>(), second);
    object->SetName("renamed");
    // A component has no name of its own but reports its object's, so the new name shows at once.
    EXPECT_EQ(second->GetName(), "renamed");
}

TEST(Components, RegistryCreatesByTypeName) {
    engine::ComponentRegistry::Register<Marker>("Marker");
    World world;
    SceneObject* object = world.CreateObject("o");
    engine::Component* made = object->AddComponent("Marker");
    ASSERT_NE(dynamic_cast<Marker*>(made), nullptr);
    EXPECT_EQ(made->TypeName(), "Marker");
    EXPECT_TRUE(dynamic_cast<Marker*>(made)->IsActiveAndEnabled());
    EXPECT_THROW(object->AddComponent("NoSuchThing"), std::invalid_argument);
}

TEST(CurrentWorld, NewWorldBecomesCurrentAndLeavesNoneWhenGone) {
    {
        World first;
        EXPECT_EQ(&World::Current(), &first);
        {
            World second;
            EXPECT_EQ(&World::Current(), &second);
            // With first current again, second is destroyed at the end of this block as a world
            // that is not current, which is the case checked next.
            first.MakeCurrent();
        }
        EXPECT_EQ(&World::Current(), &first) << "destroying a world that is not current changes nothing";
    }
    // The current world was destroyed with the block. TryCurrent reports that as null, Current as
    // an exception.
    EXPECT_EQ(World::TryCurrent(), nullptr);
    EXPECT_THROW(World::Current(), std::logic_error);
}

}  // namespace
