// Forwarders of engine notifications that the stand-in engine raises: acceleration, visibility,
// particle contacts and animation events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/assets/Texture2D.h"
#include "src/Extends/AnimationExt.h"
#include "src/Extends/TriggerExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using engine::SceneObject;
using extendstest::ForwarderFixture;

// Attaches Lua functions to engine notifications, raises those notifications and compares what the
// functions logged. Acceleration and visibility come from stepping the host, particle events from
// the particle system's send calls, and animation and trigger events from direct calls on the
// forwarder component. Reading the log or the console errors also clears them, so each check
// covers only what happened since the last read.
class EventForwarders : public ForwarderFixture {
protected:
    // Input and Screen are set through static functions and so outlive the host. Without the
    // resets the acceleration and the 200 by 100 resolution would carry over into later tests.
    ~EventForwarders() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }
};

TEST_F(EventForwarders, AccelerationArrivesAsOneVectorPerFrame) {
    Object("target");
    engine::Input::SetAcceleration({0.5f, -0.25f, -1});
    // The argument count tells one vector from three separate numbers, and the metatable check
    // shows that the script gets a real Lua Vector3.
    host.RunLua(R"(
        target:Onacceleration_Lua(function(...)
            local a = ...
            log(select("#", ...) .. ":" .. a.x .. "," .. a.y .. "," .. a.z .. ":" .. tostring(getmetatable(a) == Vector3))
        end)
    )");
    host.Step(0.1f, 2);
    // 0.5, -0.25 and -1 have exact binary forms, so they print without rounding digits. Two frames
    // give two entries.
    EXPECT_EQ(Log(), "1:0.5,-0.25,-1:true 1:0.5,-0.25,-1:true");
    host.RunLua("target:Onacceleration_Remove_Lua()");
    host.Step();
    EXPECT_EQ(Log(), "");
}

TEST_F(EventForwarders, VisibilityFollowsWhatTheCamerasSee) {
    engine::Screen::SetResolution(200, 100);
    engine::RenderSystem::Install(host.World());
    SceneObject& eye = *host.World().CreateObject("camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);

    SceneObject& shown = Object("shown");
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    shown.AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1));
    Object("bare");  // no renderer: never told anything
    host.RunLua(R"(
        shown:OnBecameVisible_Lua(function() log("visible") end)
        shown:OnBecameInvisible_Lua(function() log("invisible") end)
        bare:OnBecameVisible_Lua(function() log("bare") end)
    )");
    host.Step();
    // A step is needed on each side of the move: the first reports the sprite in view, the second
    // reports it gone.
    shown.GetTransform().SetPosition({100, 0, 0});
    host.Step();
    EXPECT_EQ(Log(), "visible invisible");
    // The invisible function stays attached, but coming back into view concerns only the removed
    // one, so the log must remain empty.
    host.RunLua("shown:OnBecameVisible_Remove_Lua()");
    shown.GetTransform().SetPosition({0, 0, 0});
    host.Step();
    EXPECT_EQ(Log(), "");
}

TEST_F(EventForwarders, ParticleTriggersPassNothingAndCollisionsTheOtherObject) {
    SceneObject& emitter = Object("emitter");
    auto* system = emitter.AddComponent<engine::ParticleSystem>();
    SceneObject& wall = Object("wall");
    host.RunLua(R"(
        emitter:OnParticleTrigger_Lua(function(...) log("trigger" .. select("#", ...)) end)
        emitter:OnParticleCollision_Lua(function(other) log("hit " .. other.name) end)
        wall:OnParticleCollision_Lua(function(other) log("hit by " .. other.name) end)
    )");
    system->SendTrigger();
    // One collision is reported on both sides: first the emitter's function receives the wall,
    // then the wall's function receives the emitter.
    system->SendCollision(wall);
    EXPECT_EQ(Log(), "trigger0 hit wall hit by emitter");
}

TEST_F(EventForwarders, OnlyTheLatestAnimationEventFunctionGetsTheText) {
    SceneObject& object = Object("target");
    host.RunLua(R"(
        target:AnimationEvent_Lua(function(text) log("first " .. text) end)
        target:AnimationEvent_Lua(function(text) log("[" .. text .. "]") end)
    )");
    // Both attach calls went to this one component, whose method is called here directly in place
    // of a playing animation. The brackets in the second function make an empty text visible as
    // [].
    auto* ext = object.GetComponent<Extends::AnimationExt>();
    ext->AnimationEvent("footstep");
    ext->AnimationEvent("");
    EXPECT_EQ(Log(), "[footstep] []");
}

TEST_F(EventForwarders, TriggerStayAloneReportsAHandleOfAClosedState) {
    SceneObject& object = Object("target");
    SceneObject& other = Object("other");
    // The `and` stops at a nil collider before its fields are read, so that case logs 'enter nil'
    // rather than raising an error.
    host.RunLua(R"(
        target:OnTriggerEnter_Lua(function(collider) log("enter " .. tostring(collider and collider.sceneObject.name)) end)
        target:OnTriggerStay_Lua(function() log("stay") end)
    )");
    auto* ext = object.GetComponent<Extends::TriggerExt>();
    // As the physics step raises them.
    auto raise = [&](const char* hook, engine::Component* collider) {
        // The hook name is passed along with the call, and the lambda uses the same name to choose
        // the method, so the two cannot disagree.
        ext->CallHook(hook, [&] {
            if (std::string(hook) == "OnTriggerEnter") ext->OnTriggerEnter(collider);
            else ext->OnTriggerStay(collider);
        });
    };
    // Any component will do as the collider, since the script only follows it to its scene
    // object's name; the transform is at hand.
    raise("OnTriggerEnter", &other.GetTransform());
    raise("OnTriggerEnter", nullptr);
    raise("OnTriggerStay", nullptr);
    EXPECT_EQ(Log(), "enter other enter nil stay");

    // From here on the component still holds functions whose Lua state is closed. Enter must pass
    // in silence, while stay must report exactly one error.
    AppFramework::LuaManager::Instanse->Close();
    raise("OnTriggerEnter", nullptr);
    // Errors() empties the console, so the single error counted below can only come from the stay
    // call.
    EXPECT_TRUE(Errors().empty());
    raise("OnTriggerStay", nullptr);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("closed Lua state"), std::string::npos) << errors[0];
}

}  // namespace
