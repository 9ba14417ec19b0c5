// The board component's editing operations on boards loaded from scenes: removing and inserting
// nodes with their renumbering, repairing and moving points, measuring, cleaning up, and the
// node view that validation makes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/components/board/BoardFixture.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Instantiate.h"

namespace {

using boardtest::BoardFixture;
using boardtest::Json;
using boardtest::List;
using boardtest::NodeDesc;
using components::ElementNode;
using boardtest::Text;
using engine::Vector3;

// Tests here load a small board, run editing calls on it and compare the outcome as text, so one
// printed line shows a wrong number in a node or point. Nodes name one another by their place in
// the board's list, which is why inserting or removing one must rewrite connections, incoming
// lists and redirects across the board. Points run parallel to the nodes, and the view in
// elementNodesManager reads the same list, so an edit has to keep all three in step. Editing needs
// that view: a loaded board has it already, a bare component gets it from OnValidate.
std::string Describe(const ElementNode& node) {
    return node.GetSceneObject().GetName() + " index=" + std::to_string(node.index) + " out=" + List(node.connections) +
           " in=" + List(node.incomingConnections) + " type=" + std::to_string(static_cast<int>(node.elementNodeType)) +
           " redirect=" + std::to_string(node.redirectIndex);
}

std::string Points(const components::BoardNodesManager& board) {
    // The space goes in front of each point but the first, so an empty board gives an empty string
    // and the expected text has no trailing blank.
    std::string text;
    for (const Vector3& point : board.points) text += (text.empty() ? "" : " ") + Text(point);
    return text;
}

class Board : public BoardFixture {
protected:
    // One line per node in list order, so a comparison covers the node count, the order and every
    // number Describe prints.
    std::vector<std::string> Nodes() const {
        std::vector<std::string> lines;
        for (int number = 0; number < static_cast<int>(board->nodes->size()); ++number) lines.push_back(Describe(Node(number)));
        return lines;
    }
};

// Worked by hand from the removal's steps: node 1 takes over [3, 4]; 3 and 4 lose 2 from their
// incoming lists, 0 and 1 from their connections; the numbers above 2 go down by one, the
// redirect to 2 is cleared; the incoming lists are rebuilt from the connections.
TEST_F(Board, RemoveNodeRenumbersTheRest) {
    // A row holds a node's connections, its redirect number, its node type and, last, its incoming
    // list. Points not given are (0, 0, 0), (1, 0, 0) and so on.
    Load({{{1, 2}, 2, 2, 0, {4}},
          {{2, 3}, 3, 2, 0, {0}},
          {{3, 4}, -1, 0, 0, {0, 1}},
          {{4}, 4, 2, 0, {1, 2}},
          {{0}, -1, 0, 0, {2, 3}}});
    EXPECT_TRUE(board->RemoveNode(2));
    // Node 1 held [2, 3] and takes over [3, 4]; without the 2 and the repeated 3 that is [3, 4],
    // renumbered to [2, 3]. Its redirect to 3 becomes 2, while node 0, whose redirect named the
    // removed node, falls back to type 0 and -1.
    EXPECT_EQ(Nodes(), (std::vector<std::string>{
                           "n0 index=0 out=[1] in=[3] type=0 redirect=-1",
                           "n1 index=1 out=[2, 3] in=[0] type=2 redirect=2",
                           "n3 index=2 out=[3] in=[1] type=2 redirect=3",
                           "n4 index=3 out=[0] in=[1, 2] type=0 redirect=-1",
                       }));
    // Only the entry of the removed node goes; the others keep their places in space, so a gap
    // stays at x = 2.
    EXPECT_EQ(Points(*board), "(0, 0, 0) (1, 0, 0) (3, 0, 0) (4, 0, 0)");
    EXPECT_EQ(host.World().Find("Board/n2"), nullptr);
    EXPECT_EQ(board->elementNodesManager->NodeCount(), 4);
}

// The connections of a removed node pass to the one before it, and node 0 has none before it. Its
// link to n1 is therefore lost, and n2, which pointed back at 0, ends with no connections.
TEST_F(Board, RemoveNodeZeroHandsItsConnectionsToNobody) {
    Load({{{1}, -1, 0, 0, {2}}, {{2}, -1, 0, 0, {0}}, {{0}, -1, 0, 0, {1}}});
    EXPECT_TRUE(board->RemoveNode(0));
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"n1 index=0 out=[1] in=[] type=0 redirect=-1",
                                                 "n2 index=1 out=[] in=[0] type=0 redirect=-1"}));
    // Two nodes are left, numbered 0 and 1, so 2 is the first number past the end.
    EXPECT_FALSE(board->RemoveNode(2));
    EXPECT_FALSE(board->RemoveNode(-1));
}

TEST_F(Board, InsertPointMovesTheDefaultScenery) {
    Load({}, {{"defaultPrefab", "scenery"}}, Json::array({{{"name", "Scenery"}, {"id", "scenery"}}}));
    engine::SceneObject* scenery = host.World().Find("Scenery");
    board->InsertPoint(0, {1, 0, 0});
    board->InsertPoint(1, {2, 0, 0});
    // With two nodes, 2 would still append; 5 lies beyond the end and is ignored, which the size
    // check confirms.
    board->InsertPoint(5, {9, 9, 9});
    ASSERT_EQ(board->nodes->size(), 2u);
    EXPECT_EQ(Describe(Node(0)), "_Element 1001 index=0 out=[] in=[] type=0 redirect=-1");
    EXPECT_EQ(Node(1).ID, 1002);
    EXPECT_EQ(Node(0).GetTransform().GetParent(), &board->GetTransform());
    EXPECT_EQ(scenery->GetTransform().GetParent(), &Node(1).GetTransform()) << "the second insertion takes it";
    EXPECT_EQ(Node(0).prefab.Get(), scenery) << "the first node still names it";
    // The scenery hangs under the node, and its local position there is the point itself.
    EXPECT_EQ(Text(scenery->GetTransform().GetLocalPosition()), "(2, 0, 0)");
    EXPECT_EQ(Points(*board), "(1, 0, 0) (2, 0, 0)");
}

TEST_F(Board, InsertPointBeforeTheEndRenumbers) {
    // Numbers from 1 upward rise by one, in connections, incoming lists and redirects alike: [1,
    // 2] becomes [2, 3], and the redirect from n1 to 2 becomes 3. The new node starts without
    // links.
    Load({{{1, 2}, -1, 0, 0, {2}}, {{2}, 2, 2, 0, {0}}, {{0}, -1, 0, 0, {0, 1}}});
    board->InsertPoint(1, {7, 0, 0});
    EXPECT_EQ(Nodes(), (std::vector<std::string>{
                           "n0 index=0 out=[2, 3] in=[3] type=0 redirect=-1",
                           "_Element 1001 index=1 out=[] in=[] type=0 redirect=-1",
                           "n1 index=2 out=[3] in=[0] type=2 redirect=3",
                           "n2 index=3 out=[0] in=[0, 2] type=0 redirect=-1",
                       }));
    EXPECT_EQ(Points(*board), "(0, 0, 0) (7, 0, 0) (1, 0, 0) (2, 0, 0)");
    // A connection is written at both ends: 1 is appended to node 0's connections and 0 to node
    // 1's incoming list.
    board->Connect(0, 1);
    // A node does not connect to itself, so node 2 keeps [3]; the call after this one names a node
    // outside the board.
    board->Connect(2, 2);
    board->Connect(1, 9);
    EXPECT_EQ(Describe(Node(0)), "n0 index=0 out=[2, 3, 1] in=[3] type=0 redirect=-1");
    EXPECT_EQ(List(Node(1).incomingConnections), "[0]");
    EXPECT_EQ(List(Node(2).connections), "[3]");
}

TEST_F(Board, SetLocalPointKeepsHeightAndRepairsEntries) {
    Load({{}, {}}, {{"points", Json::parse("[[1, 2, 3], [0, 0, 0]]")}}, Json::array({{{"name", "Scenery"}, {"id", "scenery"}}}));
    Node(0).SetScenery(host.World().Find("Scenery"));
    // With true as the last argument the height stays: y remains 2 and the 9 is dropped. The
    // node's own copy of the point and its scenery must follow, or they would drift apart from the
    // board's list.
    board->SetLocalPoint(0, {5, 9, 5}, true);
    EXPECT_EQ(Text(board->GetLocalPoint(0)), "(5, 2, 5)");
    EXPECT_EQ(Text(Node(0).point), "(5, 2, 5)");
    EXPECT_EQ(Text(Node(0).prefab->GetTransform().GetLocalPosition()), "(5, 2, 5)");
    // The board has nodes 0 and 1, so both calls miss and the points stay as they were.
    board->SetLocalPoint(2, {1, 1, 1}, false);
    board->SetLocalPoint(-1, {1, 1, 1}, false);
    EXPECT_EQ(Points(*board), "(5, 2, 5) (0, 0, 0)");

    // A node object gone: the entry is made again, keeping world placement under the board.
    board->GetTransform().SetPosition({10, 0, 0});
    // Destroying the object leaves its entry in the list, now naming nothing; the number 1 still
    // belongs to it.
    host.World().DestroyImmediate((*board->nodes)[1].Get());
    board->CreateMissingNodeObjects();
    EXPECT_EQ(Describe(Node(1)), "1001 index=1 out=[] in=[] type=0 redirect=-1");
    EXPECT_EQ(Node(1).ID, 1001);
    // The board stands at x = 10, so a new object placed by local position would show up there
    // instead of at the world origin.
    EXPECT_EQ(Text(Node(1).GetTransform().GetPosition()), "(0, 0, 0)");
    host.World().DestroyImmediate((*board->nodes)[1].Get());
    // Setting a point repairs an empty entry by itself, without a call to
    // CreateMissingNodeObjects, and the new node takes the next ID.
    board->SetLocalPoint(1, {3, 0, 0}, false);
    EXPECT_EQ(Describe(Node(1)), "1002 index=1 out=[] in=[] type=0 redirect=-1");
    EXPECT_EQ(Text(Node(1).point), "(3, 0, 0)");
}

TEST_F(Board, PointsInWorldSpace) {
    Load({{}}, {{"points", Json::parse("[[1, 2, 3]]")}});
    board->GetTransform().SetPosition({1, 1, 1});
    // The only point lies at (1, 2, 3) + (1, 1, 1) = (2, 3, 4) in the world, so that is the
    // maximum.
    board->ComputeWorldBounds();
    EXPECT_EQ(Text(board->worldPointMin), "(0, 0, 0)") << "the bounds hold the world origin";
    EXPECT_EQ(Text(board->worldPointMax), "(2, 3, 4)");
    EXPECT_EQ(Text(board->GetWorldPoint(5)), "(1, 1, 1)") << "outside: the board's position";
    // Starts at sevens to show that a failed lookup overwrites the caller's value with zero
    // instead of leaving it.
    Vector3 point{7, 7, 7};
    EXPECT_FALSE(board->GetWorldPoint(5, point));
    EXPECT_EQ(Text(point), "(0, 0, 0)");
    // World (4, 4, 4) less the board's (1, 1, 1) is stored as (3, 3, 3); with false the height
    // changes too.
    board->SetWorldPoint(0, {4, 4, 4}, false);
    EXPECT_EQ(Text(board->GetLocalPoint(0)), "(3, 3, 3)");
}

TEST_F(Board, GetRotationLooksAlongTheStep) {
    Load({{}, {}, {}}, {{"points", Json::parse("[[0, 0, 0], [2, 0, 0], [0, 0, 0]]")}});
    // The step from point 0 to point 1 runs along x, so the rotation must turn the forward axis
    // onto x.
    EXPECT_EQ(Text(board->GetRotation(0, 1) * engine::kVector3Forward), "(1, 0, 0)");
    EXPECT_EQ(board->GetRotation(0, 2), engine::Quaternion{}) << "no step: no turn";
}

TEST_F(Board, MoveCenterAndSetAll) {
    Load({{}, {}});
    // The points (0, 0, 0) and (1, 0, 0) have their centre at (0.5, 0, 0), so both shift by (4.5,
    // 5, 5) and keep their distance.
    board->MoveCenterTo({5, 5, 5});
    EXPECT_EQ(Points(*board), "(4.5, 5, 5) (5.5, 5, 5)");
    board->SetAllY(1);
    EXPECT_EQ(Points(*board), "(4.5, 1, 5) (5.5, 1, 5)");
    EXPECT_EQ(Text(Node(1).point), "(5.5, 1, 5)");
}

// One row of the expansion table: how far each point moves away from the centre, negative for
// inward, and the points expected afterwards.
struct ExpandCase {
    const char* name;
    float delta;
    const char* points;
};

// The points start one unit from the centre. Moving by -0.5 leaves them at 0.5, but -10 would
// carry them through it, so that move is dropped and they stay at 1 rather than stopping on the
// centre.
const ExpandCase kExpandCases[] = {
    {"Outward", 1, "(-2, 0, 0) (2, 0, 0) (0, 0, 0)"},
    {"Inward", -0.5f, "(-0.5, 0, 0) (0.5, 0, 0) (0, 0, 0)"},
    {"NeverPastTheCentre", -10, "(-1, 0, 0) (1, 0, 0) (0, 0, 0)"},
};

class ExpandRows : public BoardFixture, public testing::WithParamInterface<ExpandCase> {};

// The third point sits on the centre, so it has no direction to move in.
TEST_P(ExpandRows, FromCenter) {
    Load({{}, {}, {}}, {{"points", Json::parse("[[-1, 0, 0], [1, 0, 0], [0, 0, 0]]")}});
    board->ExpandFromCenter(GetParam().delta);
    EXPECT_EQ(Points(*board), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Board, ExpandRows, testing::ValuesIn(kExpandCases),
                         [](const testing::TestParamInfo<ExpandCase>& info) { return info.param.name; });

TEST_F(Board, ClearAndRemoveStrayChildren) {
    Load({{}, {}}, Json::object(), Json::array({{{"name", "Scenery"}, {"id", "scenery"}}}));
    engine::World& world = host.World();
    // With node set the child carries an ElementNode but is still not entered in the board's list.
    auto child = [&](const std::string& name, bool node) {
        engine::SceneObject* object = world.CreateObject(name, &board->GetTransform());
        if (node) object->AddComponent<ElementNode>();
        return object;
    };
    // A stray is a direct child whose name starts with _Home and that the board does not list;
    // having an ElementNode does not save it. The x_Home and _Element names fail the prefix test.
    child("_Home bare", false);
    child("_Home unlisted", true);
    child("x_Home late", false);
    child("_Element loose", false);
    // A stray inside a stray goes with its parent before its own turn comes.
    world.CreateObject("_Home inner", &child("_Home outer", false)->GetTransform());
    // A listed node under the stray prefix must survive, since membership in the list counts
    // before the name.
    Node(0).GetSceneObject().SetName("_Home n0");
    board->RemoveStrayChildren();
    for (const char* gone : {"Board/_Home bare", "Board/_Home unlisted", "Board/_Home outer"}) {
        EXPECT_EQ(world.Find(gone), nullptr) << gone;
    }
    for (const char* kept : {"Board/x_Home late", "Board/_Element loose", "Board/_Home n0", "Board/n1"}) {
        EXPECT_NE(world.Find(kept), nullptr) << kept;
    }

    // Clearing takes the scenery along with the node that holds it, so scenery needed afterwards
    // has to be detached first.
    Node(1).SetScenery(world.Find("Scenery"));
    board->ClearBoard();
    EXPECT_TRUE(board->nodes->empty());
    EXPECT_TRUE(board->points.empty());
    EXPECT_EQ(world.Find("Board/n1"), nullptr);
    EXPECT_EQ(world.Find("Scenery"), nullptr);
}

TEST_F(Board, ValidationMakesTheViewOverTheBoardsList) {
    // The stored view names a list of its own; validation replaces it.
    Load({{}, {}}, {{"elementNodesManager", {{"nodes", {"n0"}}}}});
    ASSERT_TRUE(board->elementNodesManager);
    EXPECT_EQ(board->elementNodesManager->nodes, board->nodes);
    // The stored view named one node, so a count of 2 can come only from the board's list.
    EXPECT_EQ(board->elementNodesManager->NodeCount(), 2);
    engine::ComponentRegistry::SetField(*board, "nodes", Json::array());
    EXPECT_EQ(board->elementNodesManager->nodes, board->nodes) << "a field set by name validates again";

    auto* fresh = host.World().CreateObject("Fresh")->AddComponent<components::BoardNodesManager>();
    // Adding the component does not make the view, and an edit before validation throws.
    EXPECT_THROW(fresh->RemoveNode(0), std::logic_error);
    fresh->OnValidate();  // as the authoring tool does after an edit
    fresh->InsertPoint(0, {0, 0, 0});
    EXPECT_EQ(fresh->elementNodesManager->NodeCount(), 1);
}

// A clone's view is over the clone's own list, which names the cloned nodes.
TEST_F(Board, ACloneHasItsOwnView) {
    Load({{{1}}, {}});
    auto* clone = engine::Instantiate(*board);
    ASSERT_TRUE(clone->elementNodesManager);
    EXPECT_EQ(clone->elementNodesManager->nodes, clone->nodes);
    // With a shared list, an edit to the clone would also change the original board.
    ASSERT_NE(clone->nodes, board->nodes);
    ASSERT_EQ(clone->nodes->size(), 2u);
    EXPECT_TRUE((*clone->nodes)[1]->GetTransform().IsChildOf(clone->GetTransform()));
}

}  // namespace
