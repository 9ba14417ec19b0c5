// Start, enable, disable and destroy listener lists, and the application events, through Lua.
#include <gtest/gtest.h>

#include <string>

#include "src/Extends/OnDestroyExt.h"
#include "src/Extends/StartExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using extendstest::ForwarderFixture;

// Attaches Lua functions to listener lists and to the application events of scene objects, then
// moves the objects through their life and compares the log. Scripts change a list by assigning
// the result of adding or subtracting a function back to the same field. The host turns frames,
// activation and destruction into calls of those lists. Some tests also count the Lua function
// handles waiting to be released, since one released twice or not at all would not show in a log.
class LifecycleForwarders : public ForwarderFixture {};

TEST_F(LifecycleForwarders, GetStartExtGivesOneComponentFromEitherEntry) {
    engine::SceneObject& object = Object("target");
    // The first call adds the component and the second has to find it; the counts below would be 2
    // if either entry added its own.
    EXPECT_TRUE(host.Eval<bool>("target:getStartExt() == Extends.StartExt.getStartExt(target)"));
    EXPECT_TRUE(host.Eval<bool>("target:getOnDestroyExt() == Extends.OnDestroyExt.getOnDestroyExt(target)"));
    EXPECT_EQ(object.GetComponents<Extends::StartExt>().size(), 1u);
    EXPECT_EQ(object.GetComponents<Extends::OnDestroyExt>().size(), 1u);
}

TEST_F(LifecycleForwarders, StartListenersAddedRightAfterGettingTheComponentRunOnce) {
    Object("target");
    host.RunLua(R"(
        ext = target:getStartExt()
        ext.mStartListeners = ext.mStartListeners + function() log("start") end
    )");
    // Start runs with the first frame after the component is added, not while it is added, which
    // leaves the script time to attach its listener. It runs once, so the listener attached next
    // comes too late and stays silent over two more frames.
    host.Step();
    host.RunLua(R"(ext.mStartListeners = ext.mStartListeners + function() log("late") end)");
    host.Step(1.0f / 60, 2);
    EXPECT_EQ(Log(), "start");
}

TEST_F(LifecycleForwarders, AnInactiveHierarchyDelaysStartUntilShown) {
    engine::SceneObject& parent = *host.World().CreateObject("parent");
    // Has to come before the component is added: on an active object the enable moment would pass
    // inside getStartExt, before a listener could be attached.
    parent.SetActive(false);
    Object("target", &parent);
    host.RunLua(R"(
        ext = target:getStartExt()
        ext.mStartListeners = ext.mStartListeners + function() log("start") end
        ext.mOnEnableListeners = ext.mOnEnableListeners + function() log("enable") end
        ext.mOnDisableListeners = ext.mOnDisableListeners + function() log("disable") end
    )");
    host.Step();
    EXPECT_EQ(Log(), "");
    // Enable listeners run within this call, start listeners with the following step, and the
    // disable listeners as soon as the parent is hidden again. That gives the order enable, start,
    // disable.
    parent.SetActive(true);
    host.Step();
    parent.SetActive(false);
    EXPECT_EQ(Log(), "enable start disable");
}

TEST_F(LifecycleForwarders, TheSameFunctionAddedTwiceRunsTwiceAndOneRemoveTakesOneOut) {
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(
        ext = target:getStartExt()
        function onEnable() log("e") end
        ext.mOnEnableListeners = ext.mOnEnableListeners + onEnable
        ext.mOnEnableListeners = ext.mOnEnableListeners + onEnable
    )");
    // The component was already enabled when it was added, so the object must be switched off and
    // on for the new listeners to hear it.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Log(), "e e");

    // The removed listener's handle and the request's own handle go to the binding layer.
    const std::size_t pending = State().PendingReleases();
    host.RunLua("ext.mOnEnableListeners = ext.mOnEnableListeners - onEnable");
    // Passing onEnable to Lua's minus makes a handle of its own beside the stored one, so a
    // successful removal gives up two.
    EXPECT_EQ(State().PendingReleases(), pending + 2);
    State().Collect();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Log(), "e");

    // A function that was never added changes nothing; only the request's handle goes.
    const std::size_t before = State().PendingReleases();
    // This is a new function value, equal to none in the list, even if its body were the same.
    host.RunLua("ext.mOnEnableListeners = ext.mOnEnableListeners - function() end");
    EXPECT_EQ(State().PendingReleases(), before + 1);
    EXPECT_EQ(object.GetComponent<Extends::StartExt>()->mOnEnableListeners.Count(), 2u);
}

TEST_F(LifecycleForwarders, AHandleSharedByAListenerAndTheRemoveRequestIsReleasedOnce) {
    engine::SceneObject& object = Object("target");
    // Works on the list from C++, where one handle can be both the listener and the argument of
    // Remove. Through Lua, as in the test above, a request brings its own handle.
    auto* ext = Extends::StartExt::GetOrAdd(object);
    auto fn = host.RunLua("return function() log('kept') end").at(0).As<lua::Function>();
    auto other = host.RunLua("return function() log('other') end").at(0).As<lua::Function>();
    ext->mOnEnableListeners.Add(fn);
    ext->mOnEnableListeners.Add(other);
    State().Collect();

    const std::size_t pending = State().PendingReleases();
    EXPECT_TRUE(ext->mOnEnableListeners.Remove(fn));
    // One registry slot is behind both, so one release is queued where the removal through Lua
    // queued two.
    EXPECT_EQ(State().PendingReleases(), pending + 1);
    // The caller's copy is cleared along with the list's, so it can no longer lead to the freed
    // slot.
    EXPECT_FALSE(fn.IsSet());
    State().Collect();
    // A second free of the same registry slot would hand it out twice from here on.
    auto fresh = host.RunLua("return function() log('fresh') end").at(0).As<lua::Function>();
    // If the slot had been freed twice, two functions could end up sharing it and the log would
    // show one of them in the other's place.
    ext->mOnEnableListeners.Add(fresh);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Log(), "other fresh");
}

TEST_F(LifecycleForwarders, AListenerListTakesOnlyAddAndRemoveRequests) {
    Object("target");
    host.RunLua("ext = target:getStartExt()");
    // A plain function is refused, as it would replace the whole list. The second attempt uses a
    // proper add request, but one made from a different list, and is refused as well.
    auto error = host.Eval<std::string>("select(2, pcall(function() ext.mStartListeners = print end))");
    EXPECT_NE(error.find("may only be used on the left of an add or remove"), std::string::npos) << error;
    error = host.Eval<std::string>(
        "select(2, pcall(function() ext.mStartListeners = target:getOnDestroyExt().mOnDestroyListeners + print end))");
    EXPECT_NE(error.find("may only be used on the left of an add or remove"), std::string::npos) << error;
}

TEST_F(LifecycleForwarders, AFailingListenerStopsItsListButStaysAttached) {
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(
        ext = target:getStartExt()
        ext.mOnDisableListeners = ext.mOnDisableListeners + function() log("a") error("disable failed") end
        ext.mOnDisableListeners = ext.mOnDisableListeners + function() log("b") end
    )");
    // Disabled twice on purpose: the failing listener runs both times, so it is not detached, and
    // b is cut off both times.
    object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    EXPECT_EQ(Log(), "a a");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("disable failed"), std::string::npos) << errors[0];
}

TEST_F(LifecycleForwarders, AFailingDestroyListenerIsLoggedAndTheDestructionGoesOn) {
    engine::SceneObject& object = Object("target");
    host.RunLua(R"(
        ext = target:getOnDestroyExt()
        ext.mOnDestroyListeners = ext.mOnDestroyListeners + function() log("first") error("destroy failed") end
        ext.mOnDestroyListeners = ext.mOnDestroyListeners + function() log("second") end
    )");
    // The reference tests as false once the object is gone, so it can be checked after the step
    // where a plain pointer would dangle.
    const engine::Ref<engine::SceneObject> kept(&object);  // the object itself is freed with the frame
    host.World().Destroy(&object);
    host.Step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(Log(), "first");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("destroy failed"), std::string::npos) << errors[0];
    // The message names the list and the object, which tells a script author where the failing
    // function was attached.
    EXPECT_EQ(errors[0].rfind("Lua error in mOnDestroyListeners listener on 'target': ", 0), 0u) << errors[0];
    // The failed call must leave nothing on the Lua stack, otherwise repeated errors would make it
    // grow.
    EXPECT_EQ(lua_gettop(State().LuaState()), 0);
}

TEST_F(LifecycleForwarders, ApplicationEventsReachEachObjectsOwnFunctions) {
    Object("a");
    Object("b");
    // The local inside the loop is fresh for each turn, so each closure logs the name of its own
    // object. Pause and focus pass one boolean, quit passes nothing, which select shows as 0.
    host.RunLua(R"(
        for _, name in ipairs({"a", "b"}) do
            local object = _G[name]
            object:OnApplicationPause_Lua(function(paused) log(name .. " pause " .. tostring(paused)) end)
            object:OnApplicationFocus_Lua(function(focus) log(name .. " focus " .. tostring(focus)) end)
            object:OnApplicationQuit_Lua(function(...) log(name .. " quit " .. select("#", ...)) end)
        end
    )");
    host.World().SendApplicationPause(true);
    host.World().SendApplicationPause(false);
    host.World().SendApplicationFocus(false);
    host.World().SendApplicationQuit();
    // An event reaches a and b before the next one is sent, in the order the objects were created.
    EXPECT_EQ(Log(), "a pause true b pause true a pause false b pause false a focus false b focus false a quit 0 b quit 0");

    // Passing nil clears the function of this one object; b keeps its own.
    host.RunLua("a:OnApplicationPause_Lua(nil)");
    host.World().SendApplicationPause(true);
    EXPECT_EQ(Log(), "b pause true");
}

}  // namespace
