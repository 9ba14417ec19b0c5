#pragma once
// The board's move generator: every walk a dice roll allows from a node along the connections
// (PathManager::Build), each scored by how far its landing node lies from a goal (Evaluate),
// and the choice of one (BestPath, RandomPath). Path is one walk, PathData the visited set of
// the distance search. All three are stored with the scene as records.
#include <climits>
#include <memory>
#include <vector>

#include "platform/engine/core/StoredRecord.h"
#include "src/components/board/ElementNodesManager.h"

namespace components {

using DiceArray = std::shared_ptr<std::vector<int>>;

class Path {
public:
    Path() = default;
    // `length` slots, all −1; keeps the dice array given (no copy).
    Path(int length, DiceArray dice);
    // A copy of the walk and its dice; the score is not copied (it starts unscored).
    Path(const Path& other);
    Path& operator=(const Path& other);
    Path(Path&&) noexcept = default;
    Path& operator=(Path&&) noexcept = default;

    // A new array of −1 slots for a length above 0; otherwise the array stays as it was.
    void Init(int length);
    void Clear();
    void CopyFrom(const Path* other);
    // Stores a copy.
    void SetDiceValues(const DiceArray& dice);
    const DiceArray& DiceValues() const { return diceValues; }
    // −1 outside the array or without one.
    int GetNodeAt(int slot) const;
    void SetNodeAt(int slot, int node);
    int Length() const { return index ? static_cast<int>(index->size()) : -1; }
    int DiceCount() const { return diceValues ? static_cast<int>(diceValues->size()) : -1; }
    int LastNode() const;
    bool IsComplete() const;
    bool SameNodes(const Path* other) const;
    // Fills the first −1 slot; false when the walk is full, or when noRepeat and the node is on it.
    bool Append(int node, bool noRepeat);
    int Benefit() const { return benefit; }
    void SetBenefit(int value) { benefit = value; }
    // One node per dice value: the node reached after the running sum of the dice so far
    // (−1 where that slot is outside the walk).
    std::vector<int> LandingNodes() const;

    const std::shared_ptr<std::vector<int>>& Slots() const { return index; }
    static void RegisterStoredFields();

protected:
    std::shared_ptr<std::vector<int>> index;  // owned, never shared with another walk
    DiceArray diceValues;
    int benefit = INT_MAX;
};

class PathData {
public:
    PathData() { Reset(); }

    void Reset();
    void CopyFrom(const PathData& other);
    PathData& Add(int node);
    bool Contains(int node) const;
    int Count() const { return static_cast<int>(nodes.size()); }
    const std::vector<int>& Nodes() const { return nodes; }
    bool Loop() const { return loop; }

    static void RegisterStoredFields();

protected:
    std::vector<int> nodes;
    bool loop = false;
};

class PathManager {
public:
    PathManager() = default;
    // std::invalid_argument without a dice array.
    PathManager(int start, DiceArray dice);

    const std::vector<Path>& Paths() const { return paths; }
    // Every walk of exactly pathSize − 1 steps from the start node, depth first in connection
    // order, without repeats.
    void Build(const std::shared_ptr<NodeList>& nodes, bool noRepeat);
    bool ContainsPath(const Path& path) const;
    // Scores one walk: the steps of the distance search's first branch from its landing node to
    // the goal, or the node count when the goal cannot be reached. False for an incomplete walk
    // or a landing redirect that names no node.
    bool Evaluate(Path& path, int resetNode, int goalNode, const std::shared_ptr<NodeList>& nodes) const;
    // Every walk in order, up to the first that fails.
    bool Evaluate(int resetNode, int goalNode, const std::shared_ptr<NodeList>& nodes);
    // The lowest score, ties drawn from the engine's shared random generator; none without walks.
    const Path* BestPath() const;
    const Path* RandomPath() const;

    static void RegisterStoredFields();

protected:
    std::vector<Path> paths;
    int pathSize = 0;
    int currentIndex = 0;
    DiceArray diceValues;
};

}  // namespace components

template <>
inline constexpr bool engine::kStoredRecord<components::Path> = true;
template <>
inline constexpr bool engine::kStoredRecord<components::PathData> = true;
template <>
inline constexpr bool engine::kStoredRecord<components::PathManager> = true;
