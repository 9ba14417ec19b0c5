// Board nodes: their connection and redirect rules, and the node view's lookups, redirect
// chains and edits over a board loaded from a scene.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/components/board/BoardFixture.h"
#include "src/components/board/ElementNodesManager.h"

namespace {

using boardtest::BoardFixture;
using boardtest::List;
using components::ElementNode;
using components::ElementNodesManager;
using components::ElementNodeType;

// A table of single edits checks the rules a node applies to its own lists and redirect, and the
// tests after it check ElementNodesManager over a loaded board. The view keeps no nodes of its
// own: it shares the board's list, so a change to a node or to that list shows at once in its
// lookups. Loading a board validates it and settles redirects first, so tests that need an invalid
// redirect write the fields afterwards. Results are compared as one string of type, redirect and
// both lists.
std::string State(const ElementNode& node) {
    return "type=" + std::to_string(static_cast<int>(node.elementNodeType)) +
           " redirect=" + std::to_string(node.redirectIndex) + " out=" + List(node.connections) +
           " in=" + List(node.incomingConnections);
}

// One edit on a fresh node, with the return value and state expected after it.
struct NodeCase {
    const char* name;
    std::function<bool(ElementNode&)> edit;  // its result, where the operation has one
    // Edits whose operation returns nothing report true from the lambda, so this value tells
    // something only for the Replace rows.
    bool result;
    const char* state;
};

// Node 1 with connections [2, 3] and incoming [0, 4, 0] before each edit.
const NodeCase kNodeCases[] = {
    {"AddOwnNumber", [](ElementNode& n) { n.AddConnection(1); return true; }, true,
     "type=0 redirect=-1 out=[2, 3] in=[0, 4, 0]"},
    {"AddListed", [](ElementNode& n) { n.AddConnection(3); return true; }, true,
     "type=0 redirect=-1 out=[2, 3] in=[0, 4, 0]"},
    {"AddNew", [](ElementNode& n) { n.AddConnections({5, 1, 5, 6}); return true; }, true,
     "type=0 redirect=-1 out=[2, 3, 5, 6] in=[0, 4, 0]"},
    {"RedirectNegative", [](ElementNode& n) { n.SetRedirect(3); n.SetRedirect(-5); return true; }, true,
     "type=0 redirect=-1 out=[2, 3] in=[0, 4, 0]"},
    {"RedirectTo3", [](ElementNode& n) { n.SetRedirect(3); return true; }, true,
     "type=2 redirect=3 out=[2, 3] in=[0, 4, 0]"},
    {"ResetClearsRedirect", [](ElementNode& n) { n.SetRedirect(3); n.SetNodeType(ElementNodeType::ResetPoint); return true; },
     true, "type=1 redirect=-1 out=[2, 3] in=[0, 4, 0]"},
    {"ReplaceSame", [](ElementNode& n) { return n.ReplaceIncomingConnection(4, 4); }, false,
     "type=0 redirect=-1 out=[2, 3] in=[0, 4, 0]"},
    {"ReplaceUnlisted", [](ElementNode& n) { return n.ReplaceIncomingConnection(7, 8); }, false,
     "type=0 redirect=-1 out=[2, 3] in=[0, 4, 0]"},
    {"ReplaceFirst", [](ElementNode& n) { return n.ReplaceIncomingConnection(0, 9); }, true,
     "type=0 redirect=-1 out=[2, 3] in=[9, 4, 0]"},
    {"RemoveFirstAndAbsent", [](ElementNode& n) { n.RemoveIncomingConnection(0); n.RemoveConnection(7); return true; },
     true, "type=0 redirect=-1 out=[2, 3] in=[4, 0]"},
    {"RemoveAtOutside", [](ElementNode& n) { n.RemoveConnectionAt(2); n.RemoveConnectionAt(-1); n.RemoveConnectionAt(0); return true; },
     true, "type=0 redirect=-1 out=[3] in=[0, 4, 0]"},
    {"ShiftKeepsRemoved", [](ElementNode& n) { n.connections = {1, 2, 3, 5}; n.ShiftConnectionsAfterRemoval(2); return true; },
     true, "type=0 redirect=-1 out=[1, 2, 2, 4] in=[0, 4, 0]"},
};

// The table rows run as separate tests, each with its own host and node, so no edit sees the
// result of another.
class NodeRules : public testing::TestWithParam<NodeCase> {};

// AddNew passes 5, 1, 5, 6: the 1 is the node's own number and the second 5 is already listed, so
// only 5 and 6 are appended. ShiftKeepsRemoved lowers just the numbers above 2, turning [1, 2, 3,
// 5] into [1, 2, 2, 4]; a caller that wants the removed number gone has to take it out before
// shifting, or it can no longer be told from the old 3.
TEST_P(NodeRules, Edit) {
    testsupport::TestHost host;
    auto* node = host.World().CreateObject("node")->AddComponent<ElementNode>();
    // The own number has to be set before the edit, as AddConnection compares against it to refuse
    // a link to itself.
    node->index = 1;
    node->connections = {2, 3};
    // The 0 stands twice so that replacing or removing it shows that only the first match is
    // touched.
    node->incomingConnections = {0, 4, 0};
    EXPECT_EQ(GetParam().edit(*node), GetParam().result);
    EXPECT_EQ(State(*node), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Node, NodeRules, testing::ValuesIn(kNodeCases),
                         [](const testing::TestParamInfo<NodeCase>& info) { return info.param.name; });

class NodeView : public BoardFixture {};

TEST_F(NodeView, ValidationSettlesRedirects) {
    // Node 0: a None node with a redirect in range; node 1: a redirect out of range; node 2: a
    // reset point with a redirect in range (it becomes a redirect point).
    Load({{{}, 4, 0}, {{}, 9, 2}, {{}, 3, 1}, {}, {}, {}});
    // The redirect number decides the type: one within the board makes the node a redirect point,
    // here type 0 to 2.
    EXPECT_EQ(State(Node(0)), "type=2 redirect=4 out=[] in=[]");
    // Number 9 is outside a board of six nodes, so the redirect is cleared and the type goes back
    // to 0 with it.
    EXPECT_EQ(State(Node(1)), "type=0 redirect=-1 out=[] in=[]");
    EXPECT_EQ(State(Node(2)), "type=2 redirect=3 out=[] in=[]");
}

TEST_F(NodeView, RedirectChains) {
    // 0 → 1 ↔ 2 (a cycle); 3 → 4, an interrupt point; 5 → 7, beyond the board (cleared by
    // validation, so it is set again afterwards).
    Load({{{}, 1, 2}, {{}, 2, 2}, {{}, 1, 2}, {{}, 4, 2}, {{}, -1, 3}, {}});
    const ElementNodesManager& view = *board->elementNodesManager;
    EXPECT_EQ(view.ResolveRedirect(&Node(1)), &Node(1)) << "the first node met twice";
    // The walk goes 0, 1, 2 and back to 1. Node 1 is the first one met again, so the result is the
    // entry of the cycle and not the starting node.
    EXPECT_EQ(view.ResolveRedirect(&Node(0)), &Node(1));
    // The two forms differ on a cycle: the index form gives -1 where the pointer form gives a
    // node.
    EXPECT_EQ(view.ResolveRedirectIndex(1), -1);
    // Node 4 is not a redirect point and has no redirect number, so both forms end there.
    EXPECT_EQ(view.ResolveRedirect(&Node(3)), &Node(4));
    EXPECT_EQ(view.ResolveRedirectIndex(3), 4);
    EXPECT_EQ(view.ResolveRedirect(nullptr), nullptr);
    Node(5).redirectIndex = 7;
    // The type has to be set along with the number, since the pointer form follows a node only
    // while it is a redirect point.
    Node(5).elementNodeType = ElementNodeType::RedirectPoint;
    EXPECT_EQ(view.ResolveRedirect(&Node(5)), nullptr) << "a redirect naming no node";
    EXPECT_EQ(view.ResolveRedirectIndex(5), -1);
    // The index form follows redirectIndex whatever the type says.
    Node(4).redirectIndex = 5;
    Node(5).redirectIndex = -1;
    // The index form goes 3, 4, 5 and stops at the -1 in node 5, while the pointer form below
    // stays at node 4 because of its type.
    EXPECT_EQ(view.ResolveRedirectIndex(3), 5);
    EXPECT_EQ(view.ResolveRedirect(&Node(3)), &Node(4));
}

TEST_F(NodeView, GetNodeAddsAMissingNodeAndRefusesAnEmptyEntry) {
    Load({{}, {}});
    const ElementNodesManager& view = *board->elementNodesManager;
    engine::SceneObject* bare = host.World().CreateObject("bare");
    // Entering the object straight into the list leaves it without an ElementNode, which is the
    // state GetNode has to cope with.
    board->nodes->push_back(bare);
    EXPECT_EQ(view.NodeCount(), 3) << "the view shares the board's list";
    // A lookup can change the scene: the missing component is added to the object, even through a
    // const view.
    ElementNode* added = view.GetNode(2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(bare->GetComponent<ElementNode>(), added);
    EXPECT_EQ(view.GetNode(-1), nullptr);
    EXPECT_EQ(view.GetNode(3), nullptr);
    // The entry stays in the list but names nothing now. That is an error, unlike a number outside
    // the list, which gives null.
    host.World().DestroyImmediate(bare);
    EXPECT_THROW(view.GetNode(2), std::runtime_error);
    EXPECT_EQ(ElementNodesManager(nullptr).NodeCount(), 0) << "no list: a new empty one";
}

TEST_F(NodeView, DisconnectAndInsertBetween) {
    Load({{{1}, -1, 0, 0, {}}, {{}, -1, 0, 0, {0}}, {}});
    const ElementNodesManager& view = *board->elementNodesManager;
    engine::SceneObject* bare = host.World().CreateObject("bare");
    board->nodes->push_back(bare);
    // Entry 3 is the bare object. Without a node to put between them the link from 0 to 1 must
    // stay whole, so nothing changes.
    ElementNodesManager::InsertBetween(0, 3, 1, board->nodes);
    EXPECT_EQ(bare->GetComponent<ElementNode>(), nullptr) << "no component is added";
    EXPECT_EQ(List(Node(0).connections), "[1]");
    // Node 0's link to 1 is turned to 2, and 2 gains a link to 1, making the path 0, 2, 1.
    ElementNodesManager::InsertBetween(0, 2, 1, board->nodes);
    EXPECT_EQ(List(Node(0).connections), "[2]");
    EXPECT_EQ(List(Node(2).connections), "[1]");
    EXPECT_EQ(List(Node(1).incomingConnections), "[0]") << "incoming lists stay for the board to rebuild";
    view.Disconnect(0, 2);
    view.Disconnect(2, 1);
    // Number 9 names no entry, and the call is ignored.
    view.Disconnect(9, 1);
    EXPECT_EQ(List(Node(0).connections), "[]");
    EXPECT_EQ(List(Node(2).connections), "[]");
}

TEST_F(NodeView, PlayerStayRunsThePersistentCalls) {
    using boardtest::Json;
    // Node 0 passes the stay on to node 1, whose event hides the marker.
    boardtest::NodeDesc first, second;
    // The target is an id from the scene data; it has to resolve to node 1 for the stay to travel
    // on.
    first.fields = {{"onPlayerStayEvent", Json::parse(R"([{"target": "n1node", "method": "PlayerStay"}])")}};
    second.fields = {{"onPlayerStayEvent",
                      Json::parse(R"([{"target": "marker", "method": "SetActive", "argument": false}])")}};
    Load({first, second, {}}, Json::object(), Json::array({{{"name", "Marker"}, {"id", "marker"}}}));
    Node(2).PlayerStay();  // no event: nothing
    // Shows that the marker can be found beforehand, so its absence at the end is the work of the
    // two chained calls.
    ASSERT_TRUE(host.World().Find("Marker"));
    Node(0).PlayerStay();
    // Find does not return an object that has been switched off, which is how the hiding is seen
    // here.
    EXPECT_FALSE(host.World().Find("Marker"));
}

}  // namespace
