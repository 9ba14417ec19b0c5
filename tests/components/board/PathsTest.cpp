// Board paths: the walks a roll allows, their scores against a goal and the choice among them,
// on boards loaded from scenes; and the bounded distance search against a plain transcription
// of the exhaustive one on random boards.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/components/board/BoardFixture.h"
#include "platform/engine/core/Random.h"
#include "src/components/board/ElementNodesManager.h"
#include "src/components/board/Path.h"

namespace {

using boardtest::BoardFixture;
using boardtest::NodeDesc;
using boardtest::Walks;
using components::ElementNode;
using components::ElementNodesManager;
using components::NodeList;
using components::Path;
using components::PathData;
using components::PathManager;

// Loads small boards into a fixture and checks three things: which walks a roll yields, how a walk
// is scored against a goal, and which walk PathManager then picks. Most boards are table rows that
// name a node's connections first, then a redirect target (-1 for none), a node type and a hosting
// status. A score is the number of nodes entered from the landing node to the goal, so a lower one
// is better. The last part rebuilds the scoring as a plain recursive search and holds PathManager
// to the same result and score for random walks.
constexpr int kEDF = 1;      // EnableAndDontForward
constexpr int kDisable = 2;

// One row: the board, where the walk starts, the dice, and the expected walks written as node
// numbers joined by dashes, with a space between walks.
struct WalkCase {
    const char* name;
    std::vector<NodeDesc> board;
    int start;
    std::vector<int> dice;
    bool noRepeat;
    const char* walks;
};

// A walk must take as many steps as the dice add up to: {1, 2} needs three and gives 0-1-2-3. A
// kDisable node can't be entered at all. A kEDF node may be the last node of a walk but can't be
// passed, so a roll of 2 through it gives nothing while a roll of 1 onto it gives 0-1.
const WalkCase kWalkCases[] = {
    {"Line", {{{1}}, {{2}}, {{3}}, {}}, 0, {2}, true, "0-1-2"},
    {"TwoDice", {{{1}}, {{2}}, {{3}}, {}}, 0, {1, 2}, true, "0-1-2-3"},
    {"Branches", {{{1, 2}}, {{3}}, {{3}}, {}}, 0, {2}, true, "0-1-3 0-2-3"},
    {"IntoDisable", {{{1}}, {{}, -1, 0, kDisable}}, 0, {1}, true, ""},
    {"AroundDisable", {{{1, 2}}, {{}, -1, 0, kDisable}, {}}, 0, {1}, true, "0-2"},
    {"StopMidWalk", {{{1}}, {{2}, -1, 0, kEDF}, {}}, 0, {2}, true, ""},
    {"StopAtEnd", {{{1}}, {{2}, -1, 0, kEDF}, {}}, 0, {1}, true, "0-1"},
    {"BackAndForth", {{{1}}, {{0}}}, 0, {2}, false, "0-1-0"},
    {"NoRepeat", {{{1}}, {{0}}}, 0, {2}, true, ""},
    {"StartNamesNoNode", {{{1}}, {}}, 5, {1}, true, ""},
    {"ConnectionNamesNoNode", {{{7, 1}}, {}}, 0, {1}, true, "0-1"},
};

class WalkRows : public BoardFixture, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkRows, Build) {
    const WalkCase& row = GetParam();
    Load(row.board);
    EXPECT_EQ(Walks(board->FindPaths(row.start, row.dice, row.noRepeat)), row.walks);
}

// The row's name becomes part of the test's name, so a new row needs a name that is unique in its
// table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Paths, WalkRows, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

class Paths : public BoardFixture {};

TEST_F(Paths, StepsEqualOneDie) {
    Load({{{1, 2}}, {{2, 3}}, {{3}}, {{0}}});
    EXPECT_EQ(Walks(board->FindPaths(0, 3, false)), Walks(board->FindPaths(0, std::vector<int>{3}, false)));
    // Walks come out depth first in the order of the connections: both walks through node 1 stand
    // before the one through node 2. With repeats allowed, two of them end back on node 0.
    EXPECT_EQ(Walks(board->FindPaths(0, 3, false)), "0-1-2-3 0-1-3-0 0-2-3-0");
}

TEST_F(Paths, ALongRollDoesNotExhaustTheStack) {
    Load({{{1}}, {{0}}});
    // On a ring of two nodes there is one walk, and an even number of steps ends where it began. A
    // search that recursed once per step would need 200000 nested calls here.
    const auto walks = board->FindPaths(0, 200000, false);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].LastNode(), 0);
}

TEST_F(Paths, ANodeWithoutNumberEndsTheBranch) {
    Load({{{1, 2}}, {}, {}});
    // Node 1 loses its component; the search gives it a fresh one, without a number.
    host.World().DestroyImmediate(&Node(1));
    EXPECT_EQ(Walks(board->FindPaths(0, 1, true)), "0-2");
}

struct ScoreCase {
    const char* name;
    std::vector<NodeDesc> board;
    std::vector<int> walk;  // −1: an empty slot
    // The node from which the search goes on when the walk lands on a reset point.
    int reset;
    int goal;
    bool result;
    // The steps left to the goal, the board's node count when the goal isn't reached, or INT_MAX
    // when the walk was never scored.
    int benefit;
};

// The score belongs to the first route found, not the shortest: in FirstBranchNotShortest the
// search goes 0, 1, 2, 3 and scores 3, although node 0 also leads straight to 3. The start isn't
// counted as visited, so StartPassedAgain goes 0, 1, 0, 2 and scores 3 as well.
const ScoreCase kScoreCases[] = {
    {"LandOnGoal", {{{1}}, {}}, {0, 1}, 0, 1, true, 0},
    {"RedirectToGoal", {{{1}}, {{}, 2, 2}, {}}, {0, 1}, 0, 2, true, 0},
    {"NoGoal", {{{1}}, {}}, {0, 1}, 0, 9, true, 2},
    {"Incomplete", {{{1}}, {}}, {0, -1}, 0, 1, false, INT_MAX},
    {"FirstBranchNotShortest", {{{1, 3}}, {{2}}, {{3}}, {}}, {0}, 0, 3, true, 3},
    {"StartPassedAgain", {{{1, 2}}, {{0}}, {}}, {0}, 0, 2, true, 3},
    {"Unreachable", {{{1}}, {{0}}, {}}, {0}, 0, 2, true, 3},
    {"ResetPoint", {{{1}}, {{}, -1, 1}, {{3}}, {}}, {0, 1}, 2, 3, true, 1},
    {"ResetNamesNoNode", {{{1}}, {{}, -1, 1}, {}}, {0, 1}, 9, 2, true, 3},
    {"ConnectionNamesNoNode", {{{7, 1}}, {{2}}, {}}, {0}, 0, 2, true, 2},
    {"HostingIgnored", {{{1}}, {{2}, -1, 0, kDisable}, {}}, {0}, 0, 2, true, 2},
};

class ScoreRows : public BoardFixture, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreRows, Evaluate) {
    const ScoreCase& row = GetParam();
    Load(row.board);
    // The path gets one slot per entry and an empty dice list. Writing -1 into a slot leaves it
    // empty, which makes the walk incomplete and Evaluate return false.
    Path walk(static_cast<int>(row.walk.size()), std::make_shared<std::vector<int>>());
    for (std::size_t slot = 0; slot < row.walk.size(); ++slot) walk.SetNodeAt(static_cast<int>(slot), row.walk[slot]);
    EXPECT_EQ(PathManager(0, std::make_shared<std::vector<int>>()).Evaluate(walk, row.reset, row.goal, board->nodes),
              row.result);
    EXPECT_EQ(walk.Benefit(), row.benefit);
}

INSTANTIATE_TEST_SUITE_P(Paths, ScoreRows, testing::ValuesIn(kScoreCases),
                         [](const testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

// Walks [0, 1] and [0, 2] of a roll of 1 toward goal 3: tied when both lead straight there.
std::set<std::string> Choices(PathManager& manager, const std::shared_ptr<NodeList>& nodes) {
    EXPECT_TRUE(manager.Evaluate(0, 3, nodes));
    std::set<std::string> chosen;
    // Fixed seeds keep the result the same from run to run, and forty of them give a tie ample
    // chance to show both walks. A single best walk must come out for every seed.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        chosen.insert(Walks({*manager.BestPath()}));
    }
    return chosen;
}

TEST_F(Paths, BestPathDrawsAmongTies) {
    Load({{{1, 2}}, {{3}}, {{3}}, {}});
    PathManager manager(0, std::make_shared<std::vector<int>>(std::vector<int>{1}));
    manager.Build(board->nodes, true);
    EXPECT_EQ(Choices(manager, board->nodes), (std::set<std::string>{"0-1", "0-2"}));
}

TEST_F(Paths, BestPathKeepsASingleBest) {
    // From node 1 the goal is two steps away (4, then 3), from node 2 only one, so 0-2 wins with 1
    // against 2.
    Load({{{1, 2}}, {{4}}, {{3}}, {}, {{3}}});
    PathManager manager(0, std::make_shared<std::vector<int>>(std::vector<int>{1}));
    manager.Build(board->nodes, true);
    EXPECT_EQ(Choices(manager, board->nodes), (std::set<std::string>{"0-2"}));
    EXPECT_EQ(manager.Paths()[0].Benefit(), 2);
}

TEST_F(Paths, NoWalksNoChoice) {
    Load({{}});
    // The start, 3, names no node on a board of one, so Build finds no walk and both choosers
    // return null.
    PathManager manager(3, std::make_shared<std::vector<int>>(std::vector<int>{1}));
    manager.Build(board->nodes, true);
    EXPECT_EQ(manager.BestPath(), nullptr);
    EXPECT_EQ(manager.RandomPath(), nullptr);
    EXPECT_THROW(PathManager(0, nullptr), std::invalid_argument);
}

TEST(PathRecords, SlotsDiceAndVisitedSet) {
    auto dice = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 1});
    // Five slots hold the start and the four steps that the dice 1, 2, 1 add up to.
    Path walk(5, dice);
    EXPECT_EQ(walk.DiceValues(), dice) << "the constructor keeps the array given";
    EXPECT_EQ(walk.LastNode(), -1);
    for (int node : {4, 5, 6, 7}) EXPECT_TRUE(walk.Append(node, true));
    EXPECT_FALSE(walk.Append(4, true)) << "noRepeat";
    EXPECT_FALSE(walk.IsComplete());
    // The refused repeat of 4 took no slot, so the fifth is still free for 8.
    EXPECT_TRUE(walk.Append(8, true));
    EXPECT_FALSE(walk.Append(9, false)) << "full";
    // The sums 1, 3 and 4 are slot indexes, and those slots hold 5, 7 and 8.
    EXPECT_EQ(walk.LandingNodes(), (std::vector<int>{5, 7, 8})) << "the running sum of the dice";
    walk.SetBenefit(3);
    const Path copy(walk);
    EXPECT_TRUE(copy.SameNodes(&walk));
    EXPECT_NE(copy.DiceValues(), dice) << "a copy owns its dice";
    EXPECT_EQ(copy.Benefit(), INT_MAX) << "the score is not copied";
    EXPECT_EQ(walk.GetNodeAt(9), -1);

    // A path without slots counts as complete, since none of its slots is empty, yet it has no
    // last node.
    const Path none(0, dice);
    EXPECT_EQ(none.Length(), -1);
    EXPECT_TRUE(none.IsComplete());
    EXPECT_EQ(none.LastNode(), -1);
    EXPECT_FALSE(none.SameNodes(nullptr));

    PathData visited;
    visited.Add(1).Add(3);
    EXPECT_FALSE(visited.Loop());
    visited.Add(3);
    // Add keeps duplicates, and Loop turns true because 3 is now there twice.
    EXPECT_EQ(visited.Nodes(), (std::vector<int>{1, 3, 3}));
    EXPECT_TRUE(visited.Loop());
}

// --- the bounded search against the exhaustive one ---

void ExhaustiveSearch(Path& path, const ElementNode* node, const ElementNode* goal, const PathData& visited,
                      bool& running, const ElementNodesManager& view) {
    // A connection that names no node arrives here as null and is simply a dead end.
    if (!running || !node) return;
    if (node == goal) {
        // The landing node was never added to visited, so the count is the number of steps taken:
        // 0 when the walk already stands on the goal.
        path.SetBenefit(visited.Count());
        // The flag is shared by the whole recursion, so the first route found stops all branches
        // still waiting and its score stands.
        running = false;
        return;
    }
    for (int next : node->connections) {
        if (visited.Contains(next)) continue;
        // Each branch extends its own copy. With one shared set, nodes seen on a failed branch
        // would be closed to its siblings and the scores would change.
        PathData copy(visited);
        copy.Add(next);
        ExhaustiveSearch(path, view.GetNode(next), goal, copy, running, view);
    }
}

bool ExhaustiveEvaluate(Path& path, int reset, int goal, const std::shared_ptr<NodeList>& nodes) {
    if (!path.IsComplete()) return false;
    const ElementNodesManager view(nodes);
    // Set before the search, so it remains the score when the goal is missing or can't be reached.
    path.SetBenefit(view.NodeCount());
    ElementNode* landing = view.GetNode(path.LastNode());
    const ElementNode* goalNode = view.GetNode(goal);
    if (!goalNode) return true;
    // The redirect is followed before the reset check, so a redirect that ends on a reset point is
    // sent on to the reset node too.
    landing = view.ResolveRedirect(landing);
    if (!landing) return false;
    // The landing may become null here when reset names no node. The search then returns at once,
    // leaving the node count as score and true as result.
    if (landing->elementNodeType == components::ElementNodeType::ResetPoint) landing = view.GetNode(reset);
    bool running = true;
    ExhaustiveSearch(path, landing, goalNode, PathData(), running, view);
    return true;
}

TEST(BoundedSearch, ScoresAsTheExhaustiveSearch) {
    testsupport::TestHost host;
    std::mt19937 random(25);
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    int scored = 0;
    for (int round = 0; round < 400; ++round) {
        const int count = 2 + pick(8);
        auto nodes = std::make_shared<NodeList>();
        engine::SceneObject* root = host.World().CreateObject("board");
        for (int number = 0; number < count; ++number) {
            engine::SceneObject* object = host.World().CreateObject("n", &root->GetTransform());
            auto* node = object->AddComponent<ElementNode>();
            node->index = number;
            // Now and then a connection past the board's end.
            for (int link = 1 + pick(3); link > 0; --link) node->AddConnection(pick(count + 1));
            // One board node in ten on average is a reset point, one a redirect and one an
            // interrupt point. The hosting status is drawn apart from these, so it can combine
            // with any of them.
            const int kind = pick(10);
            if (kind == 0) node->SetNodeType(components::ElementNodeType::ResetPoint);
            if (kind == 1) node->SetRedirect(pick(count));
            if (kind == 2) node->SetNodeType(components::ElementNodeType::InterruptPoint);
            if (pick(12) == 0) node->hostingStatus = ElementNode::HostingStatus::EnableAndDontForward;
            nodes->push_back(object);
        }
        std::vector<int> dice(1 + pick(2));
        for (int& die : dice) die = 1 + pick(3);
        PathManager manager(pick(count), std::make_shared<std::vector<int>>(dice));
        manager.Build(nodes, pick(2) == 0);
        for (const Path& built : manager.Paths()) {
            // Either may equal count, which names no node, so the missing goal and missing reset
            // cases come up as well.
            const int reset = pick(count + 1), goal = pick(count + 1);
            // Copies don't take the score over, so both evaluations start from INT_MAX on the same
            // nodes.
            Path bounded(built), exhaustive(built);
            const bool boundedResult = manager.Evaluate(bounded, reset, goal, nodes);
            const bool exhaustiveResult = ExhaustiveEvaluate(exhaustive, reset, goal, nodes);
            ASSERT_EQ(boundedResult, exhaustiveResult) << "round " << round << ", walk " << Walks({built});
            ASSERT_EQ(bounded.Benefit(), exhaustive.Benefit()) << "round " << round << ", walk " << Walks({built})
                                                               << ", reset " << reset << ", goal " << goal;
            ++scored;
        }
        // The nodes are children of the root, so this clears the whole board before the next
        // round.
        host.World().DestroyImmediate(root);
    }
    // A round whose start leads nowhere has no walk to compare. Without this check the test could
    // pass having compared next to nothing.
    EXPECT_GT(scored, 400) << "the random boards must give walks to score";
}

}  // namespace
