// Engine objects in Lua: one userdata per object, nil once destroyed, clear errors when a
// destroyed object is used, and the class hierarchy as scripts see it.
#include "BindingFixture.h"

#include "platform/engine/core/Object.h"
#include "platform/lua/Class.h"
#include "platform/lua/Library.h"

#include <memory>
#include <vector>

using bindingtest::BindingTest;

namespace {

class Component : public engine::Object {
public:
    explicit Component(std::string name = "component") : Object(std::move(name)) {}
    // Only marks the object: its memory stays valid, so a test can tell a destroyed object from a
    // freed one.
    void Destroy() { MarkDestroyed(); }
    int GetHp() const { return hp_; }
    void SetHp(int hp) { hp_ = hp; }
    std::string Describe() const { return GetName() + ":" + std::to_string(hp_); }

private:
    int hp_ = 10;
};

class Behaviour : public Component {
public:
    using Component::Component;
    bool enabled = true;
};

// Never exported: reaches Lua as its nearest exported base.
class Mover : public Behaviour {
public:
    using Behaviour::Behaviour;
};

class Collider : public Component {
public:
    using Component::Component;
    float radius = 1;
};

struct ComponentExtensions {
    // The object comes first as a plain parameter, which lets a free-standing function be bound as
    // a method.
    static std::string Shout(Component& c, const std::string& word) { return c.GetName() + " " + word + "!"; }
};

class BindingObjectTest : public BindingTest {
protected:
    BindingObjectTest() {
        lua::Class<Component>(state, "Game.Component")
            .Constructor<std::string>()
            .Method("Describe", &Component::Describe)
            .Property("hp", &Component::GetHp, &Component::SetHp)
            .Property("name", &Component::GetName);
        lua::Class<Behaviour, Component>(state, "Game.Behaviour").Variable("enabled", &Behaviour::enabled);
        lua::Class<Collider, Component>(state, "Game.Collider").Variable("radius", &Collider::radius);
        // The callbacks reach the fixture through this. Get uses at, so a wrong index throws and
        // becomes a Lua error. Pick has two overloads, chosen by the class of its argument.
        lua::Library(state, "Game.World")
            .Static("Get", [this](int i) -> Component* { return objects.at(i).get(); })
            .Static("GetRef", [this](int i) { return engine::Ref<Component>(objects.at(i).get()); })
            .Static("Inspect", [](Component* c) { return c ? c->Describe() : std::string("none"); })
            .Static("Pick", [](Collider& c) { return c.radius; })
            .Static("Pick", [](Behaviour& b) { return b.enabled ? 1.0f : 0.0f; })
            .Static("Track", [this](engine::Ref<Component> c) { tracked = c; })
            .Static("All", [this] {
                // Passes the pointers on unfiltered, destroyed objects included, so that the
                // conversion to Lua has to deal with them.
                std::vector<Component*> all;
                for (auto& o : objects) all.push_back(o.get());
                return all;
            });
        // The order fixes the indices the tests use: 0 is a Component, 1 a Behaviour, 2 a Mover
        // and 3 a Collider.
        objects.push_back(std::make_unique<Component>("a"));
        objects.push_back(std::make_unique<Behaviour>("b"));
        objects.push_back(std::make_unique<Mover>("m"));
        objects.push_back(std::make_unique<Collider>("c"));
    }

    // Owns the C++ side. Lua holds userdata for these objects but does not keep them alive.
    std::vector<std::unique_ptr<Component>> objects;
    // Does not own its object: it reads as false once the object is gone, which lets tests see
    // when Lua frees one.
    engine::Ref<Component> tracked;
};

// A raw pointer and a Ref to the same object must lead to the same userdata, or table keys and
// rawequal would break in scripts.
TEST_F(BindingObjectTest, OneUserdataPerObject) {
    EXPECT_TRUE(Eval<bool>("rawequal(Game.World.Get(0), Game.World.Get(0))"));
    EXPECT_TRUE(Eval<bool>("rawequal(Game.World.Get(1), Game.World.GetRef(1))"));
    EXPECT_FALSE(Eval<bool>("Game.World.Get(0) == Game.World.Get(1)"));
    Run("keep = Game.World.Get(0) keep.hp = 33");
    // While keep holds the userdata, a full collection must neither free it nor make the next push
    // create a second one.
    state.LuaGC(LUA_GCCOLLECT, 0);
    EXPECT_TRUE(Eval<bool>("rawequal(keep, Game.World.Get(0))"));
    EXPECT_EQ(objects[0]->GetHp(), 33);
    // Once no script holds it, a later push makes a new userdata for the same object.
    Run("keep = nil");
    state.LuaGC(LUA_GCCOLLECT, 0);
    // The value lives in the C++ object, so 33 survives the loss of the first userdata.
    EXPECT_EQ(Eval<int>("Game.World.Get(0).hp"), 33);
    EXPECT_EQ(Eval<int>("#Game.World.All()"), 4);
    // Lua counts from 1, so entry 2 is objects[1].
    EXPECT_TRUE(Eval<bool>("rawequal(Game.World.All()[2], Game.World.Get(1))"));
}

// The pointers are still not null, so the check for destruction has to happen when an object is
// pushed.
TEST_F(BindingObjectTest, DestroyedAndMissingObjectsReachLuaAsNil) {
    objects[0]->Destroy();
    EXPECT_TRUE(Eval<bool>("Game.World.Get(0) == nil"));
    EXPECT_TRUE(Eval<bool>("Game.World.GetRef(0) == nil"));
    // The destroyed object leaves a hole at 1 and the others keep their positions.
    EXPECT_TRUE(Eval<bool>("Game.World.All()[1] == nil and Game.World.All()[2] ~= nil"));
    EXPECT_EQ(Eval<std::string>("Game.World.Inspect(nil)"), "none");
}

TEST_F(BindingObjectTest, UsingADestroyedObjectIsAClearError) {
    // Fetched before the destruction, since a later push would give nil instead of a stale
    // userdata.
    Run("held = Game.World.Get(1)");
    EXPECT_EQ(Eval<std::string>("tostring(held)"), "b (Game.Behaviour)");
    objects[1]->Destroy();
    struct Case {
        std::string code;
        std::string message;
    } cases[] = {
        {"return held.hp", "attempt to index hp on a nil value"},
        {"held.hp = 1", "attempt to index hp on a nil value"},
        {"held.enabled = false", "attempt to index enabled on a nil value"},
        {"return held:Describe()", "attempt to index Describe on a nil value"},
        {"return held.whatever", "attempt to index whatever on a nil value"},
        {"held.whatever = 1", "attempt to index whatever on a nil value"},
        {"return Game.World.Inspect(held)",
         "bad argument #1 to 'Game.World.Inspect' (Game.Component expected, got destroyed Game.Behaviour)"},
        {"return Game.World.Pick(held)",
         "bad argument #1 to 'Game.World.Pick' (Game.Collider expected, got destroyed Game.Behaviour)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.code), c.message) << c.code;
    // Printing a destroyed object is allowed, so scripts can still log it.
    EXPECT_EQ(Eval<std::string>("tostring(held)"), "null");
}

TEST_F(BindingObjectTest, FreedObjectsReadAsDestroyed) {
    Run("held = Game.World.Get(3)");
    // Deletes the object without a call to Destroy. The userdata has to notice this without
    // reading the freed memory.
    objects[3].reset();
    EXPECT_EQ(ErrorOf("return held.radius"), "attempt to index radius on a nil value");
    EXPECT_EQ(Eval<std::string>("tostring(held)"), "null");
}

TEST_F(BindingObjectTest, ScriptsSeeTheMostDerivedExportedClass) {
    // Mover has no export, so its object shows the class name and the members of Behaviour.
    EXPECT_EQ(Eval<std::string>("tostring(Game.World.Get(2))"), "m (Game.Behaviour)");
    EXPECT_EQ(Eval<std::string>("Game.World.Get(1):Describe()"), "b:10");
    EXPECT_TRUE(Eval<bool>("Game.World.Get(2).enabled"));
    EXPECT_FLOAT_EQ(Eval<float>("Game.World.Get(3).radius"), 1);
    // Reading a member the class lacks gives nil, but writing one, as in the last check, is an
    // error.
    EXPECT_TRUE(Eval<bool>("Game.World.Get(0).enabled == nil"));
    // The Collider gives its radius 1. The Mover fits the Behaviour overload and gives 1 because
    // enabled is true, while a plain Component fits neither.
    EXPECT_EQ(Eval<float>("Game.World.Pick(Game.World.Get(3))"), 1);
    EXPECT_EQ(Eval<float>("Game.World.Pick(Game.World.Get(2))"), 1);
    EXPECT_EQ(ErrorOf("Game.World.Pick(Game.World.Get(0))"), "invalid arguments to method: Game.World.Pick");
    EXPECT_EQ(ErrorOf("Game.World.Get(0).enabled = true"), "Game.Component has no member named 'enabled'");
}

TEST_F(BindingObjectTest, ExtensionMembersAppearAsMethodsOfDerivedClasses) {
    // Without a name this adds to the class registered in the fixture. The derived classes already
    // exist by then and still have to find the new method.
    lua::Class<Component>(state).Method("Shout", &ComponentExtensions::Shout);
    EXPECT_EQ(Eval<std::string>("Game.World.Get(1):Shout('hey')"), "b hey!");
    EXPECT_EQ(Eval<std::string>("Game.World.Get(2):Shout('go')"), "m go!");
    // The method is found through Behaviour but belongs to Component, so a Collider is accepted as
    // its object.
    EXPECT_EQ(Eval<std::string>("Game.Behaviour.Shout(Game.World.Get(3), 'x')"), "c x!");
}

TEST_F(BindingObjectTest, ClassTablesStandForTheirTypes) {
    lua::Library(state, "Game.Find")
        .Static("First", [this](lua::TypeRef type) -> Component* {
            // Walks the objects in index order, so asking for Behaviour skips the plain Component
            // "a" and returns "b" before the Mover.
            for (auto& o : objects)
                if (type.IsInstance(o.get())) return o.get();
            return nullptr;
        })
        .Static("Name", [](lua::TypeRef type) { return type ? type.Name() : std::string("any"); })
        .Static("IsComponent", [](lua::TypeRef type) { return type.DerivesFrom<Component>(); });
    EXPECT_EQ(Eval<std::string>("Game.Find.First(Game.Behaviour).name"), "b");
    EXPECT_EQ(Eval<std::string>("Game.Find.First(Game.Collider).name"), "c");
    EXPECT_EQ(Eval<std::string>("Game.Find.Name(Game.Collider)"), "Game.Collider");
    EXPECT_EQ(Eval<std::string>("Game.Find.Name(nil)"), "any");
    EXPECT_TRUE(Eval<bool>("Game.Find.IsComponent(Game.Behaviour)"));
    // A library is a table in Lua as well, but it stands for no type and is refused like any plain
    // table.
    EXPECT_EQ(ErrorOf("Game.Find.Name(Game.World)"), "bad argument #1 to 'Game.Find.Name' (class expected, got table)");
    EXPECT_EQ(ErrorOf("Game.Find.Name({})"), "bad argument #1 to 'Game.Find.Name' (class expected, got table)");
    EXPECT_TRUE(lua::TypeRef::Of<Behaviour>(state.LuaState()).Is<Behaviour>());
}

TEST_F(BindingObjectTest, ObjectsMadeByScriptsLiveWhileScriptsHoldThem) {
    // New makes an object that Lua owns. Track stores only a Ref, so the global made is the one
    // thing that keeps it alive.
    Run("made = Game.Component.New('made') made.hp = 5 Game.World.Track(made)");
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->Describe(), "made:5");
    EXPECT_TRUE(Eval<bool>("rawequal(made, made)"));
    Run("made = nil");
    // Lua finalizes a userdata in one full collection and may release its memory in a later one,
    // so two runs leave nothing pending.
    state.LuaGC(LUA_GCCOLLECT, 0);
    state.LuaGC(LUA_GCCOLLECT, 0);
    EXPECT_FALSE(tracked) << "freed with its userdata";
}

TEST_F(BindingObjectTest, ObjectsOwnedByLuaAreFreedWhenTheStateCloses) {
    Run("Game.World.Track(Game.Component.New('last'))");
    ASSERT_TRUE(tracked);
    // No collection was asked for before this, so closing the state has to free the object itself.
    state.Dispose();
    EXPECT_FALSE(tracked);
}

}  // namespace
