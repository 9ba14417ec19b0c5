// PositionSign and SignInfo as scripts and scenes use them: the list and its records are shared,
// not copied, and a scene's markers arrive with their names and positions.
#include "src/components/board/PositionSign.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/SceneBuilder.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using components::PositionSign;

// Puts a PositionSign on an object, hands it to Lua as the global ps, and checks from both sides
// that scripts and C++ work on the same list and records. A script's write is read back through
// sign, the C++ pointer to that component. The last test loads the component from scene JSON
// instead and clones it, which is the one place where list and records must be separate.
class PositionSignLua : public extendstest::ForwarderFixture {
protected:
    PositionSignLua() {
        sign = Object("holder").AddComponent<PositionSign>();
        SetGlobal("ps", sign);
    }
    PositionSign* sign;
};

TEST_F(PositionSignLua, FreshComponentHasAnEmptyList) {
    // A new component has a list at once, so a script can add to it without making one first.
    EXPECT_TRUE(host.Eval<bool>("ps.Signs ~= nil and ps.Signs.Count == 0"));
    EXPECT_FALSE(host.Eval<bool>("ps.objectSettingsFoldout"));
    host.RunLua("ps.objectSettingsFoldout = true");
    EXPECT_TRUE(sign->m_objectSettingsFoldout);
}

TEST_F(PositionSignLua, NewRecordHasNoNameAndTheOrigin) {
    EXPECT_TRUE(host.Eval<bool>("SignInfo.New().name == nil"));
    host.RunLua("p = SignInfo.New().localPosition");
    EXPECT_TRUE(host.Eval<bool>("p.x == 0 and p.y == 0 and p.z == 0"));
}

TEST_F(PositionSignLua, ScriptsListIsKeptNotCopied) {
    host.RunLua(R"(
        signs = ps.Signs
        mine = List_SignInfo.New()
        ps.Signs = mine
        local s = SignInfo.New() s.name = 'door' s.localPosition = Vector3.New(1, 2, 3)
        mine:Add(s))");
    // The script gets back the very list it assigned. That is why the record added to mine after
    // the assignment shows up in m_signs below.
    EXPECT_TRUE(host.Eval<bool>("rawequal(ps.Signs, mine)"));
    ASSERT_EQ(sign->m_signs->size(), 1u);
    EXPECT_EQ(sign->m_signs->front()->name, "door");
    EXPECT_FLOAT_EQ(sign->m_signs->front()->localPosition.z, 3);

    // A record read from the list is the list's entry.
    host.RunLua("ps.Signs[0].name = 'gate' local e = ps.Signs[0] e.localPosition = Vector3.New(0, 5, 0)");
    EXPECT_EQ(sign->m_signs->front()->name, "gate");
    EXPECT_FLOAT_EQ(sign->m_signs->front()->localPosition.y, 5);
}

TEST_F(PositionSignLua, TableOfRecordsBecomesAListOfThoseRecords) {
    // The second record goes into the Lua table only after the assignment, so it must not reach
    // the component: the list keeps its one entry.
    host.RunLua("a = SignInfo.New() a.name = 'a' array = {a} ps.Signs = array array[2] = SignInfo.New()");
    ASSERT_EQ(sign->m_signs->size(), 1u) << "a table is converted once, into a list of its own";
    host.RunLua("a.name = 'changed'");
    EXPECT_EQ(sign->m_signs->front()->name, "changed") << "the records themselves are shared";
    // Assigning nil drops the list itself instead of emptying it, so m_signs is null afterwards
    // and C++ code must check it before use.
    host.RunLua("ps.Signs = nil");
    EXPECT_FALSE(sign->m_signs);
    EXPECT_TRUE(host.Eval<bool>("ps.Signs == nil"));
}

TEST_F(PositionSignLua, SceneMarkersKeepNamesAndPositions) {
    engine::SceneBuilder builder(host.World(), "Signs.json");
    builder.StageScene(engine::SceneBuilder::Parse(R"({"objects": [{"name": "map", "components": [{"type": "PositionSign",
        "fields": {"m_objectSettingsFoldout": true, "m_signs": [{"name": "start", "localPosition": [1, 0, -2]},
                                                                {"name": null}, {}]}}]}]})",
                                                   "Signs.json"));
    // The scene's objects are looked up only after Activate.
    builder.Activate();
    engine::SceneObject* map = host.World().Find("map");
    SetGlobal("loaded", map->GetComponent<PositionSign>());
    EXPECT_TRUE(host.Eval<bool>("loaded.objectSettingsFoldout"));
    EXPECT_EQ(host.Eval<int>("loaded.Signs.Count"), 3);
    EXPECT_EQ(host.Eval<std::string>("loaded.Signs[0].name"), "start");
    EXPECT_EQ(host.Eval<float>("loaded.Signs[0].localPosition.z"), -2.0f);
    // A name given as null and a name left out both read as nil in Lua.
    EXPECT_TRUE(host.Eval<bool>("loaded.Signs[1].name == nil and loaded.Signs[2].name == nil"));

    // A clone holds a list and records of its own.
    SetGlobal("copy", engine::Instantiate(*map)->GetComponent<PositionSign>());
    // The write goes through the clone's record. Were the records shared, the original's name
    // would change with it.
    host.RunLua("copy.Signs[0].name = 'other'");
    EXPECT_EQ(host.Eval<std::string>("loaded.Signs[0].name"), "start");
    EXPECT_TRUE(host.Eval<bool>("copy.Signs[1].name == nil")) << "no name stays no name";
}

}  // namespace
