// The contact forwarders driven by the physics step: the scene-object members attach Lua
// functions, the fixed steps raise the contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/render/RenderSystem.h"
#include "src/Extends/CollisionExt.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using extendstest::ForwarderFixture;

constexpr float kStep = 0.02f;  // one fixed step per frame

// Scenes the cases run on, built by scripts. In each the ball touches its partner from the first
// step on; the test moves it far away after the third step, so the fourth ends the contact.
constexpr const char* kScenes = R"(
    local function object(name, x, y)
        local o = SceneObject.New(name)
        o.transform.position = Vector3.New(x, y, 0)
        return o
    end
    scenes = {
        floor = function()
            partner = object("floor", 0, -0.5)
            partner:AddComponent("BoxCollider").size = Vector3.New(20, 1, 20)
            ball = object("ball", 0, 0.5)
            ball:AddComponent("SphereCollider")
            ball:AddComponent("Rigidbody")
        end,
        floor2D = function()
            partner = object("floor", 0, -0.5)
            partner:AddComponent("BoxCollider2D").size = Vector2.New(20, 1)
            ball = object("ball", 0, 0.5)
            ball:AddComponent("CircleCollider2D")
            ball:AddComponent("Rigidbody2D")
        end,
        gate = function()
            partner = object("gate", 0, 0)
            partner:AddComponent("BoxCollider").isTrigger = true
            ball = object("ball", 0.5, 0)
            ball:AddComponent("SphereCollider")
            ball:AddComponent("Rigidbody").useGravity = false
        end,
        gate2D = function()
            partner = object("gate", 0, 0)
            partner:AddComponent("BoxCollider2D").isTrigger = true
            ball = object("ball", 0.5, 0)
            ball:AddComponent("CircleCollider2D")
            ball:AddComponent("Rigidbody2D").gravityScale = 0
        end,
    }
    -- "<other>/<its collider's object>[/unit|/skew][/up|/down][/between|/off]" for a record,
    -- "collider:<object>" for a collider, "nil" for nothing.
    function describe(arg)
        if arg == nil then return "nil" end
        if arg.contactCount == nil then return "collider:" .. arg.sceneObject.name end
        local text = arg.sceneObject.name .. "/" .. arg.collider.sceneObject.name
        if arg.contactCount > 0 then
            local c = arg:GetContact(0)
            local n = c.normal
            local length = math.sqrt(n.x * n.x + n.y * n.y + (n.z or 0) * (n.z or 0))
            text = text .. (math.abs(length - 1) < 1e-3 and "/unit" or "/skew")
            text = text .. (n.y > 0.999 and "/up" or (n.y < -0.999 and "/down" or "/side"))
            text = text .. (math.abs(c.point.y) < 0.05 and "/between" or "/off")
        end
        return text
    end
    function logger(object, member)
        object[member](object, function(...)
            log(step .. ":" .. describe(...) .. (select("#", ...) == 1 and "" or "+"))
        end)
    end
)";

// A scene function sets the Lua globals `ball` and `partner`, `logger` attaches a function to one
// of them, and Run steps the world while that function logs "<step>:<argument>". Log() and
// Errors() hand over what has gathered since they were last called, so a later call sees only new
// entries.
class ContactForwarders : public ForwarderFixture {
protected:
    ContactForwarders() {
        engine::EngineComponents::Register();
        // This only defines the scene builders and helpers; no object exists until a test calls a
        // scene.
        host.RunLua(kScenes);
    }
    // Runs `frames` steps, setting the Lua global `step` to each step's number (1 first); after
    // step `partAfter` the ball goes far away.
    void Run(int frames, int partAfter = 3) {
        for (int i = 1; i <= frames; ++i) {
            // Set before the step because the callbacks read it while the step runs. Numbering
            // starts again at 1 with each call of Run.
            host.RunLua("step = " + std::to_string(i));
            host.Step(kStep);
            // A partAfter beyond `frames` keeps the pair in contact throughout, as in Run(3, 10).
            if (i == partAfter) host.RunLua("ball.transform.position = Vector3.New(100, 100, 0)");
        }
    }
};

// With the default parting, a contact enters in step 1, stays in steps 2 and 3 and exits in step
// 4; the fifth step would reveal a repeated exit.
TEST_F(ContactForwarders, EachSlotGetsItsOwnEventsWithItsArgument) {
    struct Case {
        const char* scene;
        const char* object;
        const char* member;
        const char* expected;
    };
    // "unit/up/between" means a normal of length 1 that points up and a contact point near y = 0,
    // where ball and floor meet. The partner sees the same contact with the normal down. Exit
    // records hold no contacts, so their text stops after the names. An empty expectation means a
    // slot of the wrong kind stays silent, and a "+" would betray an argument count other than
    // one.
    const Case cases[] = {
        {"floor", "ball", "OnCollisionEnter_Lua", "1:floor/floor/unit/up/between"},
        {"floor", "ball", "OnCollisionStay_Lua", "2:floor/floor/unit/up/between 3:floor/floor/unit/up/between"},
        {"floor", "ball", "OnCollisionExit_Lua", "4:floor/floor"},
        {"floor", "partner", "OnCollisionEnter_Lua", "1:ball/ball/unit/down/between"},
        {"floor", "ball", "OnTriggerEnter_Lua", ""},
        {"floor", "ball", "OnCollisionEnter2D_Lua", ""},
        {"floor2D", "ball", "OnCollisionEnter2D_Lua", "1:floor/floor/unit/up/between"},
        {"floor2D", "ball", "OnCollisionStay2D_Lua", "2:floor/floor/unit/up/between 3:floor/floor/unit/up/between"},
        {"floor2D", "partner", "OnCollisionExit2D_Lua", "4:ball/ball"},
        {"floor2D", "ball", "OnCollisionEnter_Lua", ""},
        {"gate", "ball", "OnTriggerEnter_Lua", "1:collider:gate"},
        {"gate", "partner", "OnTriggerStay_Lua", "2:collider:ball 3:collider:ball"},
        {"gate", "ball", "OnTriggerExit_Lua", "4:collider:gate"},
        {"gate", "ball", "OnCollisionEnter_Lua", ""},
        {"gate", "ball", "OnTriggerEnter2D_Lua", ""},
        {"gate2D", "partner", "OnTriggerEnter2D_Lua", "1:collider:ball"},
        {"gate2D", "ball", "OnTriggerStay2D_Lua", "2:collider:gate 3:collider:gate"},
        {"gate2D", "ball", "OnTriggerExit2D_Lua", "4:collider:gate"},
        {"gate2D", "ball", "OnTriggerEnter_Lua", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object + ":" + c.member);
        host.RunLua(std::string("scenes.") + c.scene + "() logger(" + c.object + ", '" + c.member + "')");
        Run(5);
        EXPECT_EQ(Log(), c.expected);
        // Both objects go at once so that the next scene starts without them. Errors are read
        // afterwards, which covers any raised by the destruction too.
        host.RunLua("Object.DestroyImmediate(partner) Object.DestroyImmediate(ball)");
        EXPECT_TRUE(Errors().empty());
    }
}

// The layer builds each raise's records in one reused place: what a script keeps must be its own
// copy, unchanged by later raises, alive after the pair and its objects are gone, and the same
// userdata when C++ holds it and hands it back.
TEST_F(ContactForwarders, ARecordKeptByAScriptOutlivesTheEventAsItWas) {
    // The stay function runs in steps 2 and 3, so two records from the same slot are kept side by
    // side, plus the one from the exit.
    host.RunLua(R"(
        scenes.floor()
        kept = {}
        ball:OnCollisionStay_Lua(function(c) kept[step] = c end)
        ball:OnCollisionExit_Lua(function(c) kept.exit = c end)
    )");
    Run(5);
    // Lua frees a userdata that has a finaliser only in the cycle after the one that finalises it,
    // hence two collections.
    host.RunLua("collectgarbage() collectgarbage()");
    EXPECT_EQ(host.Eval<std::string>("describe(kept[2]) .. ' ' .. describe(kept[3]) .. ' ' .. describe(kept.exit)"),
              "floor/floor/unit/up/between floor/floor/unit/up/between floor/floor");
    // rawequal bypasses any __eq, so this compares identity: each raise must hand the script a
    // separate object.
    EXPECT_FALSE(host.Eval<bool>("rawequal(kept[2], kept[3])"));
    // The dictionary holds the record on the C++ side; reading it back must give the very same
    // userdata and not a new wrapper.
    host.RunLua("held = Dictionary_string_object.New() held:Add('record', kept[2])");
    EXPECT_TRUE(host.Eval<bool>("rawequal(held['record'], kept[2])"));
    host.RunLua("Object.DestroyImmediate(partner) Object.DestroyImmediate(ball) collectgarbage()");
    // The contact data belongs to the record and survives, while the destroyed partner reads as
    // nil.
    EXPECT_TRUE(host.Eval<bool>("kept[2].sceneObject == nil and kept[2].contactCount == 1"));
    EXPECT_TRUE(Errors().empty());
}

// The second function replaces the first, so steps 2 and 3 log one "second" each. The removal is
// called on a partner that had nothing attached, and it still leaves a component behind.
TEST_F(ContactForwarders, LatestFunctionWinsAndRemoveAddsAnEmptySlot) {
    host.RunLua(R"(
        scenes.floor()
        ball:OnCollisionStay_Lua(function() log("first") end)
        ball:OnCollisionStay_Lua(function() log("second") end)
        partner:OnCollisionEnter_Remove_Lua()
    )");
    Run(3, 10);
    EXPECT_EQ(Log(), "second second");
    // The partner's scene object is named "floor" in this scene.
    auto* ext = host.World().Find("floor")->GetComponent<Extends::CollisionExt>();
    ASSERT_NE(ext, nullptr);
    EXPECT_FALSE(ext->enterFunc.IsSet());
}

TEST_F(ContactForwarders, AFailingFunctionStaysAttachedAndRunsAgain) {
    // The step is logged before the error is raised, so the log proves that the function ran in
    // both steps.
    host.RunLua(R"(
        scenes.floor()
        ball:OnCollisionStay_Lua(function() log(step) error("bad landing") end)
    )");
    Run(3, 10);
    EXPECT_EQ(Log(), "2 3");
    // Read once into a local, because a second call would no longer return these messages.
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad landing"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("OnCollisionStay"), std::string::npos) << errors[0];
}

// The ball at x 0.5 overlaps the gate at 0 and the second trigger at 1. The gate's callback
// destroys the second one while its own enter is still to be delivered, so that enter arrives
// without a collider. The callback therefore tests `other` for nil before reading its name.
TEST_F(ContactForwarders, ATriggerPartnerDestroyedInTheStepArrivesAsNil) {
    host.RunLua(R"(
        scenes.gate()
        local second = SceneObject.New("second")
        second.transform.position = Vector3.New(1, 0, 0)
        second:AddComponent("BoxCollider").isTrigger = true
        ball:OnTriggerEnter_Lua(function(other)
            log(step .. ":" .. describe(other))
            if other ~= nil and other.sceneObject.name == "gate" then Object.DestroyImmediate(second) end
        end)
        ball:OnTriggerExit_Lua(function(other) log(step .. ":exit:" .. describe(other)) end)
    )");
    Run(1);
    EXPECT_EQ(Log(), "1:collider:gate 1:nil");
    // Destroyed at the end of a frame, it leaves the contact at the next step, as nil too.
    host.RunLua("Object.Destroy(partner)");
    // The step is logged as 1 again because Run restarts its count.
    Run(1);
    EXPECT_EQ(Log(), "1:exit:nil");
}

// Before closing, one enter and one stay prove that the functions are attached and working.
// Afterwards the stay must report an error that names the slot and the object, while the exit
// reports nothing.
TEST_F(ContactForwarders, OnlyTriggerStayReportsAClosedState) {
    host.RunLua(R"(
        scenes.gate()
        ball:OnTriggerStay_Lua(function() log("stay") end)
        ball:OnTriggerExit_Lua(function() log("exit") end)
        partner:OnTriggerEnter_Lua(function() log("enter") end)
    )");
    Run(2, 10);
    EXPECT_EQ(Log(), "enter stay");
    AppFramework::LuaManager::Instanse->Close();
    // Stepped directly, since Run would execute Lua in the closed state. For the same reason the
    // ball is moved from C++ below.
    host.Step(kStep);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("closed Lua state"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("OnTriggerStay_Lua on 'ball'"), std::string::npos) << errors[0];
    host.World().Find("ball")->GetTransform().SetPosition({100, 100, 0});
    host.Step(kStep);
    EXPECT_TRUE(Errors().empty()) << "the exit is silent";
}

// Particles, simulated by the render step.
TEST_F(ContactForwarders, ParticlesReachBothSidesAndTriggersPassNothing) {
    // Particles need the render step, which the other tests here do without.
    engine::RenderSystem::Install(host.World());
    host.RunLua(R"(
        emitter = SceneObject.New("emitter")
        local system = emitter:AddComponent("ParticleSystem")
        system.startSpeed = 10
        system.emissionRate = 50
        system.collisionEnabled = true
        system.triggerEnabled = true
        wall = SceneObject.New("wall")
        wall.transform.position = Vector3.New(0, 0, 3)
        wall:AddComponent("BoxCollider")
        local zone = SceneObject.New("zone")
        zone.transform.position = Vector3.New(0, 0, 1)
        local trigger = zone:AddComponent("BoxCollider")
        trigger.isTrigger = true
        system:SetTriggerCollider(0, trigger)
        emitter:OnParticleCollision_Lua(function(other) log("hit " .. other.name) end)
        wall:OnParticleCollision_Lua(function(other) log("hit by " .. other.name) end)
        emitter:OnParticleTrigger_Lua(function(...) log("trigger" .. select("#", ...)) end)
    )");
    // At speed 10 a particle covers 0.2 units per step, so after ten steps none has gone beyond 2
    // units, short of the wall at z 3. Only the zone around z 1 is reached. Seven entries in ten
    // steps mean that the first steps pass before a particle arrives there, and the 0 is the
    // number of arguments received.
    host.Step(kStep, 10);
    EXPECT_EQ(Log(), "trigger0 trigger0 trigger0 trigger0 trigger0 trigger0 trigger0");
    // Eighteen steps in total allow up to 3.6 units, enough to reach the wall.
    host.Step(kStep, 8);
    const std::string later = Log();
    // Trigger entries are mixed in with the hits, so only the adjacent pair is searched for: the
    // emitter's function runs first, then the wall's.
    EXPECT_NE(later.find("hit wall hit by emitter"), std::string::npos) << later;
}

}  // namespace
