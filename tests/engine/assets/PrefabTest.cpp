/*
 * Turns prefab JSON or live objects into new objects in the world and checks placement, fields,
 * references and the order of Awake and OnEnable. Instantiate builds the whole tree first,
 * connects references between its parts, and only then wakes it, so components see their final
 * fields in Awake. Probe components record their calls in a log that TakeLog returns and empties,
 * so a test must drain it before the step it wants to observe. When Instantiate throws, no object
 * may be left in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneFixture.h"
#include "platform/engine/scene/Instantiate.h"

using engine::Ref;
using engine::SceneObject;
using enginetest::Probe;
using enginetest::SceneFixture;
using Json = nlohmann::ordered_json;
using Log = std::vector<std::string>;

namespace {

// A tree whose probes point inside it (peer, anchor, list) and, for the root, outside (target).
const char* const kTurret = R"({
  "name": "Turret", "id": 1, "tag": "Enemy", "layer": 3,
  "transform": { "position": [1, 0, 0], "scale": [1, 2, 1] },
  "components": [
    { "type": "Probe", "fields": {
        "flag": true, "count": 5, "mood": 2, "speed": 1.5, "label": "base", "v2": [1, 2], "v3": [1, 2, 3],
        "v4": [1, 2, 3, 4], "color": "#336699", "turn": [0, 0.7071068, 0, 0.7071068], "numbers": [3, 1],
        "peer": 3, "anchor": 2, "targets": [1, 2] } }
  ],
  "children": [
    { "name": "Barrel", "id": 2, "transform": { "position": [0, 1, 0] },
      "components": [ { "type": "Probe", "id": 3, "enabled": false, "fields": { "label": "barrel", "peer": 1 } } ] },
    { "name": "Light", "active": false }
  ]
})";

class Prefabs : public SceneFixture {};

TEST_F(Prefabs, InstantiatesATreeUnderAParentWithReferencesInsideIt) {
    SceneObject* holder = world.CreateObject("Holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    // Takes child index 0, so that the turret must be appended at index 1.
    world.CreateObject("First", &holder->GetTransform());

    SceneObject* turret = engine::Instantiate(Json::parse(kTurret), &holder->GetTransform());
    EXPECT_EQ(turret->GetName(), "Turret(Clone)");
    EXPECT_EQ(holder->GetTransform().GetChild(1).GetSceneObject().GetName(), "Turret(Clone)");
    // The JSON position is relative to the parent: 10 from the holder plus 1 from the prefab gives
    // 11.
    EXPECT_TRUE(engine::Approximately(turret->GetTransform().GetPosition(), {11, 0, 0})) << "placed locally";
    Probe* root = turret->GetComponent<Probe>();
    SceneObject* barrel = &turret->GetTransform().GetChild(0).GetSceneObject();
    EXPECT_EQ(root->peer.Get(), barrel->GetComponent<Probe>());
    EXPECT_EQ(root->anchor.Get(), &barrel->GetTransform());
    EXPECT_EQ(barrel->GetComponent<Probe>()->peer.Get(), root);
    // The barrel's probe is disabled in the JSON, so it gets Awake but no OnEnable. Light has no
    // components and logs nothing.
    EXPECT_EQ(TakeLog(), (Log{"Turret(Clone):Awake", "Turret(Clone):OnEnable", "Barrel:Awake"}));

    const std::size_t before = world.ObjectCount();
    Json broken = Json::parse(kTurret);
    // No object or component in the tree has this id. The bad reference sits in a child, so the
    // error has to spell out the path down to it.
    broken["children"][0]["components"][0]["fields"]["peer"] = 42;
    try {
        engine::Instantiate(engine::Prefab("Turret", broken));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "prefab 'Turret': object 'Turret/Barrel': component 'Probe': field 'peer': "
                     "no object or component has id 42");
    }
    // The root and its children may already exist when the reference fails, so they must be
    // removed again, and none of them may have woken.
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(Prefabs, CloneCopiesPlacementChildrenAndFieldsAndRemapsInnerReferences) {
    SceneObject* outsider = world.CreateObject("Outsider");
    SceneObject* parent = world.CreateObject("Parent");
    parent->GetTransform().SetPosition({0, 5, 0});
    // A moved and rotated parent makes the turret's world placement differ from its local one, so
    // the checks below can tell which of the two was copied.
    parent->GetTransform().SetEulerAngles({0, 0, 90});
    SceneObject* original = engine::Instantiate(Json::parse(kTurret), &parent->GetTransform());
    // Drops the "(Clone)" added by the first Instantiate, so that the copy's name shows one
    // suffix.
    original->SetName("Turret");
    Probe* originalProbe = original->GetComponent<Probe>();
    originalProbe->target = outsider;
    // The list now mixes both sorts of reference: two objects inside the tree and one outside.
    originalProbe->targets.push_back(outsider);
    world.Step(0.02f);
    TakeLog();

    SceneObject* copy = engine::Instantiate(*original);
    EXPECT_EQ(copy->GetName(), "Turret(Clone)");
    // A copy made without a parent becomes a root and keeps the original's world position and
    // rotation.
    EXPECT_EQ(copy->GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(engine::Approximately(copy->GetTransform().GetPosition(), original->GetTransform().GetPosition()));
    EXPECT_TRUE(engine::SameRotation(copy->GetTransform().GetRotation(), original->GetTransform().GetRotation()));
    EXPECT_TRUE(engine::Approximately(copy->GetTransform().GetLocalScale(), {1, 2, 1}));
    EXPECT_EQ(copy->GetTag(), "Enemy");
    EXPECT_EQ(copy->GetLayer(), 3);
    ASSERT_EQ(copy->GetTransform().GetChildCount(), 2u);
    SceneObject* barrel = &copy->GetTransform().GetChild(0).GetSceneObject();
    SceneObject* light = &copy->GetTransform().GetChild(1).GetSceneObject();
    EXPECT_EQ(barrel->GetName(), "Barrel");
    EXPECT_EQ(light->GetName(), "Light");
    EXPECT_FALSE(light->IsActiveSelf());
    EXPECT_TRUE(engine::Approximately(barrel->GetTransform().GetLocalPosition(), {0, 1, 0}));

    Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // Compares through the registry by field name, so the probe's plain values are covered in one
    // loop. The reference fields are left out, because they must differ between copy and original
    // and are checked one by one below.
    for (const char* field : {"flag", "count", "mood", "speed", "label", "v2", "v3", "v4", "color", "turn", "numbers"}) {
        EXPECT_EQ(engine::ComponentRegistry::GetField(*probe, field),
                  engine::ComponentRegistry::GetField(*originalProbe, field))
            << field;
    }
    Probe* barrelProbe = barrel->GetComponent<Probe>();
    EXPECT_FALSE(barrelProbe->IsEnabled());
    EXPECT_EQ(barrelProbe->label, "barrel");
    EXPECT_EQ(probe->peer.Get(), barrelProbe) << "inner references point into the copy";
    EXPECT_EQ(probe->anchor.Get(), &barrel->GetTransform());
    EXPECT_EQ(barrelProbe->peer.Get(), probe);
    EXPECT_EQ(probe->target.Get(), outsider) << "outer references stay";
    // The original list holds the turret, its barrel and the outsider. The first two are swapped
    // for their copies, the third stays, and the order is kept.
    EXPECT_EQ(probe->targets, (std::vector<Ref<SceneObject>>{copy, barrel, outsider}));
    EXPECT_EQ(probe->labelAtAwake, "base") << "fields are copied before Awake";
    EXPECT_EQ(TakeLog(), (Log{"Turret(Clone):Awake", "Turret(Clone):OnEnable", "Barrel:Awake"}));

    // Cloning a component copies the whole object it sits on and returns the matching component of
    // the copy.
    auto* component = engine::Instantiate(*barrelProbe, &parent->GetTransform());
    EXPECT_EQ(component->GetSceneObject().GetName(), "Barrel(Clone)");
    EXPECT_EQ(component->label, "barrel");
    EXPECT_TRUE(engine::Approximately(component->GetTransform().GetLocalPosition(), {0, 1, 0}))
        << "under a parent the local placement is kept";
}

TEST_F(Prefabs, CloneOfAnInactiveObjectStaysAsleep) {
    SceneObject* original = engine::Instantiate(Json::parse(kTurret));
    // The turret has already woken here. Its copy has not, which is why activating the copy later
    // still logs Awake.
    original->SetActive(false);
    TakeLog();
    SceneObject* copy = engine::Instantiate(*original);
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(TakeLog(), Log{});
    copy->SetActive(true);
    // The original was not renamed this time, so the suffix appears twice.
    EXPECT_EQ(TakeLog(), (Log{"Turret(Clone)(Clone):Awake", "Turret(Clone)(Clone):OnEnable", "Barrel:Awake"}));
}

TEST_F(Prefabs, CloneRefusesUnregisteredComponentsAndLeavesNothing) {
    SceneObject* original = world.CreateObject("Original");
    SceneObject* child = world.CreateObject("Child", &original->GetTransform());
    // The unregistered component sits on the child, which shows that the whole tree is covered and
    // not just the root. The message names both the object being cloned and the one at fault.
    child->AddComponent<enginetest::Unregistered>();
    const std::size_t before = world.ObjectCount();
    try {
        engine::Instantiate(*original);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "cannot clone 'Original': component 'Unregistered' on 'Child' is not registered");
    }
    EXPECT_EQ(world.ObjectCount(), before);
}

}  // namespace
