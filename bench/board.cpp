// The board's path search on a 200-node board: node i leads to i + 1 and i + 2, and every fifth
// node back to i − 7, so branches fan out and loop back. Node 199 has no connections in or out.
//   - Evaluate of a walk landing on node 0, toward node 198 (reachable) and node 199 (not),
//     beside a plain breadth-first search for the same goal over the same graph;
//   - the walk enumeration of Build for rolls of 6 and 12 steps from node 0, beside a plain
//     depth-first enumeration of the same walks over adjacency lists.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Paired.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"
#include "src/components/board/ElementNode.h"
#include "src/components/board/Path.h"

namespace {

using components::ElementNode;
using components::NodeList;
using components::Path;
using components::PathManager;

constexpr int kNodes = 200;

struct Board {
    Board() {
        nodes = std::make_shared<NodeList>();
        out.resize(kNodes);
        for (int number = 0; number < kNodes; ++number) {
            engine::SceneObject* object = world.CreateObject("n" + std::to_string(number));
            auto* node = object->AddComponent<ElementNode>();
            node->index = number;
            if (number < kNodes - 1) {
                for (int next : {number + 1, number + 2, number % 5 == 0 ? number - 7 : -1}) {
                    if (next >= 0 && next < kNodes - 1) node->AddConnection(next);
                }
            }
            out[static_cast<std::size_t>(number)] = node->connections;
            nodes->push_back(object);
        }
    }

    // Steps from `from` to `goal` by breadth-first search; the node count when unreachable.
    int Distance(int from, int goal) const {
        std::vector<int> steps(kNodes, -1);
        std::vector<int> queue{from};
        steps[static_cast<std::size_t>(from)] = 0;
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const int node = queue[at];
            if (node == goal) return steps[static_cast<std::size_t>(node)];
            for (int next : out[static_cast<std::size_t>(node)]) {
                if (steps[static_cast<std::size_t>(next)] >= 0) continue;
                steps[static_cast<std::size_t>(next)] = steps[static_cast<std::size_t>(node)] + 1;
                queue.push_back(next);
            }
        }
        return kNodes;
    }

    // Every walk of `steps` steps from `from` that repeats no node, as Build lists them.
    void Walks(std::vector<int>& walk, int steps, std::vector<std::vector<int>>& walks) const {
        if (static_cast<int>(walk.size()) == steps + 1) {
            walks.push_back(walk);
            return;
        }
        for (int next : out[static_cast<std::size_t>(walk.back())]) {
            bool repeated = false;
            for (int node : walk) repeated = repeated || node == next;
            if (repeated) continue;
            walk.push_back(next);
            Walks(walk, steps, walks);
            walk.pop_back();
        }
    }

    engine::ConsoleRecorder console;
    engine::World world;
    std::shared_ptr<NodeList> nodes;
    std::vector<std::vector<int>> out;
};

Board& TheBoard() {
    static Board board;
    return board;
}

void BM_EvaluateBesideBreadthFirst(benchmark::State& state) {
    Board& board = TheBoard();
    const int goal = static_cast<int>(state.range(0));
    const PathManager manager(0, std::make_shared<std::vector<int>>());
    Path walk(1, std::make_shared<std::vector<int>>());
    walk.SetNodeAt(0, 0);
    int score = 0, distance = 0;
    bench::Pairs pairs;
    for (auto _ : state) {
        const double seconds = pairs.Run(
            [&] {
                manager.Evaluate(walk, 0, goal, board.nodes);
                score = walk.Benefit();
            },
            [&] { distance = board.Distance(0, goal); });
        state.SetIterationTime(seconds);
    }
    benchmark::DoNotOptimize(score + distance);
    state.counters["score"] = score;
    state.counters["bfs_steps"] = distance;
    bench::Report(state, pairs,
                  std::string("board Evaluate on 200 nodes, goal ") + (goal == kNodes - 1 ? "unreachable" : "reachable") +
                      ", vs breadth-first search",
                  bench::kNoGoal);
}
BENCHMARK(BM_EvaluateBesideBreadthFirst)->Arg(kNodes - 2)->Arg(kNodes - 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildBesidePlainEnumeration(benchmark::State& state) {
    Board& board = TheBoard();
    const int steps = static_cast<int>(state.range(0));
    std::size_t built = 0, plain = 0;
    bench::Pairs pairs;
    for (auto _ : state) {
        const double seconds = pairs.Run(
            [&] {
                PathManager manager(0, std::make_shared<std::vector<int>>(std::vector<int>{steps}));
                manager.Build(board.nodes, true);
                built = manager.Paths().size();
            },
            [&] {
                std::vector<std::vector<int>> walks;
                std::vector<int> walk{0};
                board.Walks(walk, steps, walks);
                plain = walks.size();
            });
        state.SetIterationTime(seconds);
    }
    if (built != plain) state.SkipWithError("Build and the plain enumeration list different walks");
    state.counters["walks"] = static_cast<double>(built);
    bench::Report(state, pairs, "board Build, roll of " + std::to_string(steps) + ", vs plain enumeration",
                  bench::kNoGoal);
}
BENCHMARK(BM_BuildBesidePlainEnumeration)->Arg(6)->Arg(12)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
