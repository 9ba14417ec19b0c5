// The shared forwarder pattern as scripts see it: the member table on scene objects, slots,
// the waking get-or-add and the call protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "src/Extends/StartExt.h"
#include "src/Extends/UpdateExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using extendstest::ForwarderFixture;

// Checks the behaviour that the attach and remove members share, using a table of member names and
// a few forwarders in depth. Scripts attach functions to objects held as Lua globals, the host
// steps frames, and the tests then read the log, the console errors and the component list. The
// later tests call members on inactive objects and compare a snapshot of the object's placement
// taken before and after. Each host lasts for one test, so loops clear up their own objects
// between passes.
struct SlotMember {
    const char* attach;
    const char* remove;  // null: nil detaches
    // Compared with the component's TypeName, so it must be spelled exactly as the type reports
    // itself.
    const char* forwarder;
};

// Several rows name the same forwarder, since one component can hold several slots, as PointerExt
// does for five events. Each row is still tried on a fresh object, so the row's own member has to
// create the component.
const SlotMember kSlotMembers[] = {
    {"Update_Lua", "Update_Remove_Lua", "UpdateExt"},
    {"LateUpdate_Lua", "LateUpdate_Remove_Lua", "LateUpdateExt"},
    {"FixedUpdate_Lua", "FixedUpdate_Remove_Lua", "FixedUpdateExt"},
    {"Onacceleration_Lua", "Onacceleration_Remove_Lua", "AccelerationExt"},
    {"OnBecameVisible_Lua", "OnBecameVisible_Remove_Lua", "VisibleExt"},
    {"OnBecameInvisible_Lua", "OnBecameInvisible_Remove_Lua", "VisibleExt"},
    {"AnimationEvent_Lua", "AnimationEvent_Remove_Lua", "AnimationExt"},
    {"OnApplicationPause_Lua", nullptr, "CommonExt"},
    {"OnApplicationFocus_Lua", nullptr, "CommonExt"},
    {"OnApplicationQuit_Lua", nullptr, "CommonExt"},
    {"OnPointerEnter_Lua", "OnPointerEnter_Remove_Lua", "PointerExt"},
    {"OnPointerExit_Lua", "OnPointerExit_Remove_Lua", "PointerExt"},
    {"OnPointerDown_Lua", "OnPointerDown_Remove_Lua", "PointerExt"},
    {"OnPointerUp_Lua", "OnPointerUp_Remove_Lua", "PointerExt"},
    {"OnPointerClick_Lua", "OnPointerClick_Remove_Lua", "PointerExt"},
    {"OnBeginDrag_Lua", "OnBeginDrag_Remove_Lua", "DragExt"},
    {"OnDrag_Lua", "OnDrag_Remove_Lua", "DragExt"},
    {"OnEndDrag_Lua", "OnEndDrag_Remove_Lua", "DragExt"},
    {"OnCollisionEnter_Lua", "OnCollisionEnter_Remove_Lua", "CollisionExt"},
    {"OnCollisionStay_Lua", "OnCollisionStay_Remove_Lua", "CollisionExt"},
    {"OnCollisionExit_Lua", "OnCollisionExit_Remove_Lua", "CollisionExt"},
    {"OnCollisionEnter2D_Lua", "OnCollisionEnter2D_Remove_Lua", "Collision2DExt"},
    {"OnCollisionStay2D_Lua", "OnCollisionStay2D_Remove_Lua", "Collision2DExt"},
    {"OnCollisionExit2D_Lua", "OnCollisionExit2D_Remove_Lua", "Collision2DExt"},
    {"OnTriggerEnter_Lua", "OnTriggerEnter_Remove_Lua", "TriggerExt"},
    {"OnTriggerStay_Lua", "OnTriggerStay_Remove_Lua", "TriggerExt"},
    {"OnTriggerExit_Lua", "OnTriggerExit_Remove_Lua", "TriggerExt"},
    {"OnTriggerEnter2D_Lua", "OnTriggerEnter2D_Remove_Lua", "Trigger2DExt"},
    {"OnTriggerStay2D_Lua", "OnTriggerStay2D_Remove_Lua", "Trigger2DExt"},
    {"OnTriggerExit2D_Lua", "OnTriggerExit2D_Remove_Lua", "Trigger2DExt"},
    {"OnParticleTrigger_Lua", "OnParticleTrigger_Remove_Lua", "ParticleTriggerExt"},
    {"OnParticleCollision_Lua", "OnParticleCollision_Remove_Lua", "ParticleCollisionExt"},
};

// Counts by name because a table row knows its forwarder only as text. A result above 1 exposes a
// duplicate component that a plain lookup would hide.
std::size_t CountOf(const engine::SceneObject& object, const std::string& typeName) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (object.GetComponentAt(i).TypeName() == typeName) ++count;
    }
    return count;
}

class ForwarderPattern : public ForwarderFixture {};

TEST_F(ForwarderPattern, EveryAttachAndRemoveMemberAddsItsForwarderOnce) {
    for (const SlotMember& member : kSlotMembers) {
        SCOPED_TRACE(member.attach);
        engine::SceneObject& object = Object("target");
        // Removing (or attaching nil) on a bare object adds the forwarder with an empty slot.
        host.RunLua(member.remove ? std::string("target:") + member.remove + "()"
                                  : std::string("target:") + member.attach + "(nil)");
        // Nothing has been attached yet, so this one component was made by the remove call or the
        // nil attach.
        EXPECT_EQ(CountOf(object, member.forwarder), 1u);
        host.RunLua(std::string("target:") + member.attach + "(function() end)");
        // The second attach has to find the existing component; creating another would raise the
        // count to 2.
        host.RunLua(std::string("target:") + member.attach + "(function() end)");
        EXPECT_EQ(CountOf(object, member.forwarder), 1u);

        // The colon call passes the object as argument 1, so the number 42 in place of a function
        // is reported as argument 2.
        auto error = host.Eval<std::string>(std::string("select(2, pcall(function() target:") + member.attach +
                                            "(42) end))");
        EXPECT_NE(error.find("bad argument #2"), std::string::npos) << error;
        if (member.remove) {
            // The count in the message includes the object, so one surplus argument makes two. A
            // remove member must reject it rather than ignore it.
            error = host.Eval<std::string>(std::string("select(2, pcall(function() target:") + member.remove +
                                           "(print) end))");
            EXPECT_NE(error.find("takes 2 arguments"), std::string::npos) << error;
        }
        // Destroyed at once so that the next row starts on a bare object; Object() then points the
        // global target at the new one.
        host.World().DestroyImmediate(&object);
    }
}

TEST_F(ForwarderPattern, ASecondAttachReplacesTheFirst) {
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(
        target:Update_Lua(function() log("f") end)
        target:Update_Lua(function() log("g") end)
    )");
    host.Step(0.02f, 2);
    // Two frames give two entries, both from the second function; the first must not run even
    // once.
    EXPECT_EQ(Log(), "g g");
    EXPECT_EQ(object.GetComponents<Extends::UpdateExt>().size(), 1u);

    // Attaching nil empties the slot, just as the remove member does.
    host.RunLua("target:Update_Lua(nil)");
    host.Step();
    EXPECT_EQ(Log(), "");
    // The function is attached and removed within one chunk, before any frame can run it.
    host.RunLua("target:Update_Lua(function() log('h') end) target:Update_Remove_Lua()");
    host.Step();
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ForwarderPattern, RemoveOnABareObjectAddsAnEmptyForwarder) {
    engine::SceneObject& object = Object("bare");
    host.RunLua("bare:Update_Remove_Lua() bare:LateUpdate_Remove_Lua() bare:FixedUpdate_Remove_Lua()");
    ASSERT_NE(object.GetComponent<Extends::UpdateExt>(), nullptr);
    EXPECT_FALSE(object.GetComponent<Extends::UpdateExt>()->updateFunc.IsSet());
    // Empty slots must be passed over quietly in the frame, late and fixed passes alike.
    host.Step(0.05f, 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ForwarderPattern, ALuaErrorInAFrameFunctionKeepsItAttached) {
    Object("target");
    host.RunLua(R"(target:Update_Lua(function() log("u") error("frame failed") end))");
    host.Step(0.02f, 3);
    // One entry per frame: a function that raised an error is called again on the next frame.
    EXPECT_EQ(Log(), "u u u");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("frame failed"), std::string::npos) << errors[0];
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(errors[0].rfind("Lua error in Update_Lua on 'target': ", 0), 0u) << errors[0];
    // The failed call left nothing on the Lua stack.
    EXPECT_EQ(lua_gettop(State().LuaState()), 0);
}

// The calls of one frame pass share their message handler: a failure at the start, in the
// middle or at the end of the pass is reported alone, the others still run, and each error keeps
// its own message and traceback.
TEST_F(ForwarderPattern, AFailureInAFramePassSparesTheOthers) {
    // Creation order is the order in which the functions run, which the expected log depends on.
    for (const char* name : {"a", "b", "c", "d"}) Object(name);
    host.RunLua(R"(
        a:Update_Lua(function() log("a") error("a failed") end)
        b:Update_Lua(function() log("b") end)
        c:Update_Lua(function() log("c") error("c failed") end)
        d:Update_Lua(function() log("d") error("d failed") end)
    )");
    host.Step(0.02f, 2);
    EXPECT_EQ(Log(), "a b c d a b c d");
    const auto errors = Errors();
    // Three of the four functions fail in each of two frames, which makes six errors; b adds none.
    ASSERT_EQ(errors.size(), 6u);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        // The failures repeat as a, c, d. Index 4, for example, has remainder 1 and is therefore
        // c's error in the second frame.
        const char* name = i % 3 == 0 ? "a" : i % 3 == 1 ? "c" : "d";
        EXPECT_NE(errors[i].find(std::string(name) + " failed"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("traceback"), std::string::npos) << errors[i];
    }
    // The shared message handler must also be off the stack once the pass is over, failures or
    // not.
    EXPECT_EQ(lua_gettop(State().LuaState()), 0);
}

TEST_F(ForwarderPattern, AMissingOrDestroyedObjectFailsInTheMemberAndCreatesNothing) {
    engine::SceneObject& object = Object("target");
    // A second reference to the object, which the script still holds after the engine has
    // destroyed it.
    host.RunLua("saved = target");
    host.World().DestroyImmediate(&object);
    // Covers a destroyed object as the receiver, and both nil and a destroyed object as a plain
    // argument.
    for (const char* call : {"saved:Update_Lua(function() end)", "Extends.StartExt.getStartExt(nil)",
                             "Extends.StartExt.getStartExt(saved)"}) {
        // A false from pcall means that the member raised an error; accepting the object would
        // give true.
        EXPECT_FALSE(host.Eval<bool>(std::string("pcall(function() ") + call + " end)")) << call;
    }
}

// Where an object sits and how it is shown, before and after the waking get-or-add.
struct Placement {
    // Null for a root object. It is compared by address, so an equal-looking parent does not
    // count.
    engine::Transform* parent;
    std::size_t siblingIndex;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    bool activeSelf;
    bool activeInHierarchy;

    static Placement Of(const engine::SceneObject& object) {
        const engine::Transform& t = object.GetTransform();
        // The values are listed in the order of the fields. Local ones are taken because they are
        // what must survive a change of parent and back.
        return {t.GetParent(),        t.GetSiblingIndex(), t.GetLocalPosition(),         t.GetLocalRotation(),
                t.GetLocalScale(),    object.IsActiveSelf(), object.IsActiveInHierarchy()};
    }
    // Floats are compared exactly: the placement must be restored, not recomputed to something
    // close.
    bool operator==(const Placement& o) const {
        return parent == o.parent && siblingIndex == o.siblingIndex && position == o.position &&
               rotation == o.rotation && scale == o.scale && activeSelf == o.activeSelf &&
               activeInHierarchy == o.activeInHierarchy;
    }
};

// One way for an object to be inactive in the hierarchy, through its own flag, its parent's or
// both. For the root case parentActive concerns an object that target does not sit under.
struct WakingCase {
    const char* name;
    bool underParent;
    bool parentActive;
    bool selfActive;
};

TEST_F(ForwarderPattern, TheWakingFormLeavesTheObjectInItsPlace) {
    const WakingCase cases[] = {
        {"active child of an inactive parent", true, false, true},
        {"inactive child of an inactive parent", true, false, false},
        {"inactive child of an active parent", true, true, false},
        {"inactive root object", false, true, false},
    };
    // A mix of getters, attaches and removes, so that each way of asking for a forwarder is tried.
    // One attaches nil and two only remove, yet they must wake the component as well.
    const char* wakingMembers[] = {"target:getStartExt()", "target:getOnDestroyExt()",
                                   "target:FixedUpdate_Lua(function() end)", "target:Update_Remove_Lua()",
                                   "target:OnApplicationPause_Lua(nil)", "target:OnBecameVisible_Remove_Lua()"};
    for (const WakingCase& c : cases) {
        for (const char* member : wakingMembers) {
            SCOPED_TRACE(std::string(c.name) + ": " + member);
            engine::SceneObject& parent = *host.World().CreateObject("parent");
            engine::Transform* under = c.underParent ? &parent.GetTransform() : nullptr;
            // The neighbours put target in the middle. Under a parent it has index 1, so taking it
            // out and appending it at the end would show up as index 2.
            host.World().CreateObject("before", under);
            engine::SceneObject& object = Object("target", c.underParent ? &parent : nullptr);
            host.World().CreateObject("after", under);
            object.GetTransform().SetLocalPosition({1, 2, 3});
            object.GetTransform().SetLocalEulerAngles({0, 90, 0});
            object.GetTransform().SetLocalScale({2, 2, 2});
            // The parent's offset separates local from world position: target stays at (1, 2, 3)
            // locally but is at (11, 2, 3) in the world. Restoring one as the other would fail the
            // comparison.
            parent.GetTransform().SetLocalPosition({10, 0, 0});
            parent.SetActive(c.parentActive);
            object.SetActive(c.selfActive);
            const Placement before = Placement::Of(object);
            // Precondition of the test: on an object that is already active there would be nothing
            // to wake.
            ASSERT_FALSE(before.activeInHierarchy);

            host.RunLua(member);

            EXPECT_TRUE(Placement::Of(object) == before);
            // The new forwarder was created inside the call, before the object was ever shown.
            bool awake = false;
            // Starts at 1 to leave out the component the object had before the call. The last one
            // decides the result, and if nothing was added the flag stays false.
            for (std::size_t i = 1; i < object.GetComponentCount(); ++i) awake = object.GetComponentAt(i).IsAwake();
            EXPECT_TRUE(awake);
            for (auto* root : host.World().GetRootObjects()) {
                // Clears the scene for the next pair of case and member, but spares the two roots
                // that belong to the running host.
                if (root->GetName() != "GameManager" && root->GetName() != "Binder") host.World().DestroyImmediate(root);
            }
        }
    }
}

TEST_F(ForwarderPattern, TheWakingFormDoesNothingForAnExistingForwarder) {
    engine::SceneObject& parent = *host.World().CreateObject("parent");
    engine::SceneObject& object = Object("target", &parent);
    // The forwarder is created while the object is still active, so the second call, made under an
    // inactive parent, only has to find it.
    host.RunLua("first = target:getStartExt()");
    parent.SetActive(false);
    // Added after target, which therefore has index 0. If the second call moved target out and
    // back to the end, its index would become 1.
    host.World().CreateObject("sibling", &parent.GetTransform());
    host.RunLua("second = target:getStartExt()");
    EXPECT_TRUE(host.Eval<bool>("first == second"));
    EXPECT_EQ(object.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_EQ(object.GetTransform().GetSiblingIndex(), 0u);
}

}  // namespace
