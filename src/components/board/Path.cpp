#include "src/components/board/Path.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/engine/core/Random.h"

namespace components {

// --- Path ---

Path::Path(int length, DiceArray dice) : diceValues(std::move(dice)) { Init(length); }

Path::Path(const Path& other) { CopyFrom(&other); }

Path& Path::operator=(const Path& other) {
    if (this != &other) {
        benefit = INT_MAX;
        CopyFrom(&other);
    }
    return *this;
}

void Path::Init(int length) {
    if (length > 0) index = std::make_shared<std::vector<int>>(static_cast<std::size_t>(length), -1);
}

void Path::Clear() {
    if (index) std::fill(index->begin(), index->end(), -1);
}

void Path::CopyFrom(const Path* other) {
    if (!other || other == this) return;
    Init(other->Length());
    SetDiceValues(other->diceValues);
    for (int slot = 0; slot < other->Length(); ++slot) SetNodeAt(slot, other->GetNodeAt(slot));
}

void Path::SetDiceValues(const DiceArray& dice) {
    diceValues = dice ? std::make_shared<std::vector<int>>(*dice) : nullptr;
}

int Path::GetNodeAt(int slot) const {
    if (slot < 0 || slot >= Length()) return -1;
    return (*index)[static_cast<std::size_t>(slot)];
}

void Path::SetNodeAt(int slot, int node) {
    if (slot >= 0 && slot < Length()) (*index)[static_cast<std::size_t>(slot)] = node;
}

int Path::LastNode() const {
    int last = -1;
    for (int slot = 0; slot < Length(); ++slot) {
        const int node = GetNodeAt(slot);
        if (node == -1) break;
        last = node;
    }
    return last;
}

bool Path::IsComplete() const {
    return !index || std::find(index->begin(), index->end(), -1) == index->end();
}

bool Path::SameNodes(const Path* other) const {
    if (!other || Length() != other->Length()) return false;
    for (int slot = 0; slot < Length(); ++slot) {
        if (GetNodeAt(slot) != other->GetNodeAt(slot)) return false;
    }
    return true;
}

bool Path::Append(int node, bool noRepeat) {
    for (int slot = 0;; ++slot) {
        if (slot >= Length()) return false;
        const int value = GetNodeAt(slot);
        if (value == node && noRepeat) return false;
        if (value == -1) {
            SetNodeAt(slot, node);
            return true;
        }
    }
}

std::vector<int> Path::LandingNodes() const {
    std::vector<int> landing;
    if (!diceValues) return landing;
    int step = 0;
    for (int die : *diceValues) {
        step += die;
        landing.push_back(GetNodeAt(step));
    }
    return landing;
}

void Path::RegisterStoredFields() {
    engine::StoredRecord<Path>::Register("Path")
        .Field("index", &Path::index)
        .Field("diceValues", &Path::diceValues)
        .Field("benefit", &Path::benefit);
}

// --- PathData ---

void PathData::Reset() {
    nodes = {};
    loop = false;
}

void PathData::CopyFrom(const PathData& other) {
    loop = other.loop;
    nodes = other.nodes;
}

PathData& PathData::Add(int node) {
    if (Contains(node)) loop = true;
    nodes.push_back(node);
    return *this;
}

bool PathData::Contains(int node) const { return std::find(nodes.begin(), nodes.end(), node) != nodes.end(); }

void PathData::RegisterStoredFields() {
    engine::StoredRecord<PathData>::Register("PathData").Field("nodes", &PathData::nodes).Field("loop", &PathData::loop);
}

// --- the walk enumeration ---

namespace {

struct SlotsHash {
    std::size_t operator()(const std::vector<int>& slots) const {
        std::size_t hash = slots.size();
        for (int node : slots) hash = hash * 1000003u ^ std::hash<int>()(node);
        return hash;
    }
};

// Depth first over one working walk instead of a copy per branch, with a stack of its own so a
// long roll cannot exhaust the thread's stack; a complete walk is copied out. The set stands in
// for ContainsPath's scan of every walk found so far.
class WalkEnumeration {
public:
    WalkEnumeration(const ElementNodesManager& view, bool noRepeat, const Path& first, std::vector<Path>& paths)
        : view_(view), noRepeat_(noRepeat), walk_(first), paths_(paths) {}

    void Run() {
        Enter(1);
        while (!frames_.empty()) {
            // The frame on top expands the walk with as many filled slots as there are frames.
            const int filled = static_cast<int>(frames_.size());
            Frame& frame = frames_.back();
            if (frame.position >= frame.count) {
                frames_.pop_back();
                if (!frames_.empty()) walk_.SetNodeAt(filled - 1, -1);
                continue;
            }
            const int connection = frame.node->connections[static_cast<std::size_t>(frame.position++)];
            const ElementNode* next = view_.GetNode(connection);
            if (!next || next->hostingStatus == ElementNode::HostingStatus::Disable) continue;
            // A node without a number would leave the slot empty and the walk where it was,
            // expanding the same walk for ever.
            if (next->index < 0) continue;
            if (noRepeat_ && OnWalk(next->index, filled)) continue;
            walk_.SetNodeAt(filled, next->index);
            if (!Enter(filled + 1)) walk_.SetNodeAt(filled, -1);
        }
    }

private:
    struct Frame {
        const ElementNode* node;
        int count;  // of its connections, read once
        int position;
    };

    // A walk with `filled` slots holding nodes: listed when complete, else a frame to expand it
    // when its last node lets walks go on. True when a frame was added.
    bool Enter(int filled) {
        if (filled >= walk_.Length()) {
            if (seen_.insert(*walk_.Slots()).second) paths_.push_back(walk_);
            return false;
        }
        const int last = walk_.GetNodeAt(filled - 1);
        if (last == -1) return false;
        const ElementNode* node = view_.GetNode(last);
        if (!node || node->hostingStatus != ElementNode::HostingStatus::Enable) return false;
        frames_.push_back({node, node->ConnectionCount(), 0});
        return true;
    }
    bool OnWalk(int number, int filled) const {
        for (int slot = 0; slot < filled; ++slot) {
            if (walk_.GetNodeAt(slot) == number) return true;
        }
        return false;
    }

    const ElementNodesManager& view_;
    bool noRepeat_;
    Path walk_;
    std::vector<Path>& paths_;
    std::vector<Frame> frames_;
    std::unordered_set<std::vector<int>, SlotsHash> seen_;
};

// --- the distance search ---

// The first-branch depth-first search from a node to the goal, as exhaustive search defines
// it, but entering only branches that can still change the outcome: those from which the goal,
// or an empty list entry (where the search fails), is reachable without passing a node already
// on the branch. A skipped branch would have searched to no effect, so the score is the same;
// the work is polynomial instead of exponential in the board's size.
class DistanceSearch {
public:
    DistanceSearch(const ElementNodesManager& view, const ElementNode& goal) : view_(view), goal_(&goal) {
        const int count = std::max(view.NodeCount(), 0);
        out_.resize(static_cast<std::size_t>(count));
        stop_.assign(static_cast<std::size_t>(count), false);
        std::vector<std::vector<int>> in(static_cast<std::size_t>(count));
        for (int number = 0; number < count; ++number) {
            engine::SceneObject* object = NodeObjectAt(view.nodes.get(), number);
            // The search stops at the goal, and fails at an empty entry.
            const ElementNode* node = object ? object->GetComponent<ElementNode>() : nullptr;
            stop_[static_cast<std::size_t>(number)] = !object || node == goal_;
            if (!node) continue;
            for (int next : node->connections) {
                if (next < 0 || next >= count) continue;  // names no node: the branch ends there
                out_[static_cast<std::size_t>(number)].push_back(next);
                in[static_cast<std::size_t>(next)].push_back(number);
            }
        }
        // The nodes from which a stop can be reached at all.
        useful_.assign(static_cast<std::size_t>(count), false);
        std::vector<int> queue;
        for (int number = 0; number < count; ++number) {
            if (stop_[static_cast<std::size_t>(number)]) {
                useful_[static_cast<std::size_t>(number)] = true;
                queue.push_back(number);
            }
        }
        for (std::size_t at = 0; at < queue.size(); ++at) {
            for (int previous : in[static_cast<std::size_t>(queue[at])]) {
                if (!useful_[static_cast<std::size_t>(previous)]) {
                    useful_[static_cast<std::size_t>(previous)] = true;
                    queue.push_back(previous);
                }
            }
        }
        onBranch_.assign(static_cast<std::size_t>(count), false);
        mark_.assign(static_cast<std::size_t>(count), 0);
    }

    // Sets the score to the step count of the first branch that reaches the goal; nothing is
    // set when none does. A start naming no node (a reset to no node) ends the search.
    void Run(const ElementNode* start, Path& path) {
        if (!start) return;
        if (start == goal_) {
            path.SetBenefit(0);
            return;
        }
        // Its own stack, so a long branch cannot exhaust the thread's.
        std::vector<Frame> frames{{start, 0, -1}};
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (frame.position >= frame.node->connections.size()) {
                if (frame.number >= 0) onBranch_[static_cast<std::size_t>(frame.number)] = false;
                frames.pop_back();
                continue;
            }
            const int next = frame.node->connections[frame.position++];
            if (next < 0 || next >= static_cast<int>(onBranch_.size())) continue;
            const auto at = static_cast<std::size_t>(next);
            if (onBranch_[at] || !useful_[at]) continue;
            if (!stop_[at] && !StopReachableFrom(next)) continue;
            // An empty entry fails here, as the exhaustive search would on reaching it.
            const ElementNode* node = view_.GetNode(next);
            if (node == goal_) {
                path.SetBenefit(static_cast<int>(frames.size()));
                return;
            }
            onBranch_[at] = true;
            frames.push_back({node, 0, next});
        }
    }

private:
    struct Frame {
        const ElementNode* node;
        std::size_t position;  // in its connections
        int number;            // on the branch while the frame lasts; −1 for the start
    };

    // Whether a stop is reachable from `from` (a node off the branch) over nodes off the branch.
    bool StopReachableFrom(int from) {
        ++stamp_;
        queue_.clear();
        queue_.push_back(from);
        mark_[static_cast<std::size_t>(from)] = stamp_;
        for (std::size_t at = 0; at < queue_.size(); ++at) {
            for (int next : out_[static_cast<std::size_t>(queue_[at])]) {
                const auto n = static_cast<std::size_t>(next);
                if (onBranch_[n] || mark_[n] == stamp_) continue;
                if (stop_[n]) return true;
                mark_[n] = stamp_;
                queue_.push_back(next);
            }
        }
        return false;
    }

    const ElementNodesManager& view_;
    const ElementNode* goal_;
    std::vector<std::vector<int>> out_;
    std::vector<bool> stop_;
    std::vector<bool> useful_;
    std::vector<bool> onBranch_;
    std::vector<unsigned> mark_;
    std::vector<int> queue_;
    unsigned stamp_ = 0;
};

}  // namespace

// --- PathManager ---

PathManager::PathManager(int start, DiceArray dice) : currentIndex(start), diceValues(std::move(dice)) {
    if (!diceValues) throw std::invalid_argument("PathManager needs the dice values of the roll");
    pathSize = 1 + std::accumulate(diceValues->begin(), diceValues->end(), 0);
}

void PathManager::Build(const std::shared_ptr<NodeList>& nodes, bool noRepeat) {
    const ElementNodesManager view(nodes);
    paths = {};
    if (!view.GetNode(currentIndex)) return;
    Path first(pathSize, diceValues);
    first.SetNodeAt(0, currentIndex);
    if (first.Length() <= 0) {
        // No slots: complete as it stands.
        paths.push_back(first);
        return;
    }
    WalkEnumeration(view, noRepeat, first, paths).Run();
}

bool PathManager::ContainsPath(const Path& path) const {
    return std::any_of(paths.begin(), paths.end(), [&](const Path& other) { return other.SameNodes(&path); });
}

bool PathManager::Evaluate(Path& path, int resetNode, int goalNode, const std::shared_ptr<NodeList>& nodes) const {
    if (!path.IsComplete()) return false;
    const ElementNodesManager view(nodes);
    path.SetBenefit(view.NodeCount());
    ElementNode* landing = view.GetNode(path.LastNode());
    const ElementNode* goal = view.GetNode(goalNode);
    if (!goal) return true;
    landing = view.ResolveRedirect(landing);
    if (!landing) return false;
    if (landing->elementNodeType == ElementNodeType::ResetPoint) landing = view.GetNode(resetNode);
    DistanceSearch(view, *goal).Run(landing, path);
    return true;
}

bool PathManager::Evaluate(int resetNode, int goalNode, const std::shared_ptr<NodeList>& nodes) {
    for (Path& path : paths) {
        if (!Evaluate(path, resetNode, goalNode, nodes)) return false;
    }
    return true;
}

const Path* PathManager::BestPath() const {
    if (paths.empty()) return nullptr;
    std::vector<const Path*> candidates{&paths.front()};
    int best = paths.front().Benefit();
    for (std::size_t i = 1; i < paths.size(); ++i) {
        const int score = paths[i].Benefit();
        if (score == best) {
            candidates.push_back(&paths[i]);
        } else if (score < best) {
            candidates.assign(1, &paths[i]);
            best = score;
        }
    }
    if (candidates.size() == 1) return candidates.front();
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

const Path* PathManager::RandomPath() const {
    if (paths.empty()) return nullptr;
    return &paths[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(paths.size())))];
}

void PathManager::RegisterStoredFields() {
    engine::StoredRecord<PathManager>::Register("PathManager")
        .Field("paths", &PathManager::paths)
        .Field("pathSize", &PathManager::pathSize)
        .Field("currentIndex", &PathManager::currentIndex)
        .Field("diceValues", &PathManager::diceValues);
}

}  // namespace components
