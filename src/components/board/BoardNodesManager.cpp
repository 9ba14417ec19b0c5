/*
 * Keeps a board's points and node objects in step while the board is edited. Both lists are
 * indexed by node number, and connections and redirects are stored as such numbers, so inserting
 * or removing a node means renumbering the references in the other nodes. Moves of points go
 * through SetLocalPoint, which also updates the node and its scenery. OnValidate has to run before
 * edits that need the node view, which shares the board's node list. Path searches are handed to a
 * PathManager made for each call.
 */
#include "src/components/board/BoardNodesManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "src/components/board/PointMath.h"

namespace components {

namespace {

// Vectors this close to zero count as zero, as the vector equality rule has it.
constexpr float kZeroSqrLength = 9.99999944e-11f;

// Guards the upper end only; the callers have already turned negative numbers away.
void ThrowIfPastNodes(const NodeList& nodes, int number) {
    if (number >= static_cast<int>(nodes.size())) {
        throw std::out_of_range("board node " + std::to_string(number) + ": the node list holds only " +
                                std::to_string(nodes.size()) + " entries");
    }
}

// An entry equal to the inserted number moves as well, because the node it named now sits one
// place further on. Inserting at 2 turns {1, 2, 4} into {1, 3, 5}.
void ShiftForInsertion(std::vector<int>& list, int inserted) {
    for (int& node : list) {
        if (node >= inserted) ++node;
    }
}

}  // namespace

// Each run builds a fresh view, so a view set earlier by name does not survive it.
void BoardNodesManager::OnValidate() {
    elementNodesManager = ElementNodesManager(nodes);
    // A board stored without a list takes the view's new one, so the two stay one list.
    nodes = elementNodesManager->nodes;
    // Comes last because it works through the view and the list settled above.
    elementNodesManager->ValidateRedirects();
}

// Throws instead of reading an empty optional. Editing methods call it before their first change,
// so a board that is not validated yet is left as it was.
const ElementNodesManager& BoardNodesManager::View() const {
    if (!elementNodesManager) {
        throw std::logic_error("the board's node view is not made yet: validate the board first");
    }
    return *elementNodesManager;
}

engine::Vector3 BoardNodesManager::GetLocalPoint(int number) const {
    engine::Vector3 point;
    GetLocalPoint(number, point);
    return point;
}

// A number outside the list still writes the point, as zero, so the caller never sees a stale
// value.
bool BoardNodesManager::GetLocalPoint(int number, engine::Vector3& point) const {
    if (number < 0 || number >= PointCount()) {
        point = {0, 0, 0};
        return false;
    }
    point = points[static_cast<std::size_t>(number)];
    return true;
}

engine::Vector3 BoardNodesManager::GetWorldPoint(int number) const {
    engine::Vector3 point;
    return GetWorldPoint(number, point) ? point : GetTransform().GetPosition();
}

// On failure the point stays at the local zero that GetLocalPoint wrote; it is not transformed.
bool BoardNodesManager::GetWorldPoint(int number, engine::Vector3& point) const {
    if (!GetLocalPoint(number, point)) return false;
    point = GetTransform().TransformPoint(point);
    return true;
}

// A number outside the list counts as the board's own position here. Points closer than about
// 0.00001 give no usable direction, so the default rotation is returned instead of a look rotation
// along a zero vector.
engine::Quaternion BoardNodesManager::GetRotation(int from, int to) const {
    const engine::Vector3 direction = GetWorldPoint(to) - GetWorldPoint(from);
    if (engine::SqrMagnitude(direction) < kZeroSqrLength) return {};
    return engine::LookRotation(direction, engine::kVector3Up);
}

// A number without a point is ignored, but a point without a slot in the node list throws. Both
// checks and the view come before the first write, so a throw leaves the point unchanged.
void BoardNodesManager::SetLocalPoint(int number, engine::Vector3 point, bool keepY) {
    if (number < 0 || number >= PointCount()) return;
    const ElementNodesManager& view = View();
    ThrowIfPastNodes(*nodes, number);
    engine::Vector3& stored = points[static_cast<std::size_t>(number)];
    if (keepY) point.y = stored.y;
    stored = point;
    // An empty slot gets its node object now, since the next line needs a node to move.
    if (!NodeObjectAt(nodes.get(), number)) CreateNodeObject(number, point);
    view.GetNode(number)->setPosition(point);
}

// With keepY it is the local height that is kept, as the point is converted to board space first.
void BoardNodesManager::SetWorldPoint(int number, engine::Vector3 point, bool keepY) {
    SetLocalPoint(number, GetTransform().InverseTransformPoint(point), keepY);
}

// A number equal to PointCount appends; anything outside either list is ignored.
void BoardNodesManager::InsertPoint(int number, engine::Vector3 point) {
    if (number < 0 || number > PointCount() || number > static_cast<int>(nodes->size())) return;
    const bool beforeEnd = number < PointCount();
    // Called only for its check: without a view, the renumbering below would throw after both
    // lists had already grown.
    if (beforeEnd) View();
    CreateInsertedNodeObject(number, point);
    points.insert(points.begin() + number, point);
    if (beforeEnd) RenumberForInsertion(number);
}

// The nodes from the inserted number on move up by one, with every connection, incoming
// connection and redirect that names them: the reverse of what RemoveNode does.
void BoardNodesManager::RenumberForInsertion(int inserted) {
    const int count = static_cast<int>(nodes->size());
    for (int number = 0; number < count; ++number) {
        // The new node already has its final index, and moving it up would put it out of step with
        // its slot.
        if (number == inserted || !NodeObjectAt(nodes.get(), number)) continue;
        ElementNode* node = View().GetNode(number);
        if (node->index >= inserted) ++node->index;
        ShiftForInsertion(node->connections, inserted);
        ShiftForInsertion(node->incomingConnections, inserted);
        if (node->redirectIndex >= inserted) ++node->redirectIndex;
    }
}

// Parents the object before adding the component and fills in index, which ElementNode later uses
// to refuse connections to itself. The caller still has to put the object into the node list.
ElementNode& BoardNodesManager::MakeNodeObject(const std::string& name, std::int64_t stamp, int number,
                                               engine::Vector3 point, bool worldPositionStays) {
    engine::SceneObject* object = GetWorld().CreateObject(name);
    object->GetTransform().SetParent(&GetTransform(), worldPositionStays);
    auto* node = object->AddComponent<ElementNode>();
    node->point = point;
    node->index = number;
    node->ID = stamp;
    return *node;
}

// The slot is overwritten without destroying what it held, so the callers here use it only for
// empty slots.
void BoardNodesManager::CreateNodeObject(int number, engine::Vector3 point) {
    if (number < 0) return;
    ThrowIfPastNodes(*nodes, number);
    const std::int64_t stamp = GetWorld().GetClock().utcFileTime();
    ElementNode& node = MakeNodeObject(std::to_string(stamp), stamp, number, point, true);
    (*nodes)[static_cast<std::size_t>(number)] = &node.GetSceneObject();
}

// Inserts a new slot instead of filling one, so the later nodes move up and InsertPoint must
// renumber them.
void BoardNodesManager::CreateInsertedNodeObject(int number, engine::Vector3 point) {
    const std::int64_t stamp = GetWorld().GetClock().utcFileTime();
    ElementNode& node = MakeNodeObject("_Element " + std::to_string(stamp), stamp, number, point, false);
    // The default scenery is moved under the node, not copied.
    node.SetScenery(defaultPrefab.Get());
    nodes->insert(nodes->begin() + number, &node.GetSceneObject());
}

void BoardNodesManager::CreateMissingNodeObjects() {
    const int count = static_cast<int>(nodes->size());
    for (int number = 0; number < count; ++number) {
        // A slot beyond the last point gets its node at the local zero.
        if (!NodeObjectAt(nodes.get(), number)) CreateNodeObject(number, GetLocalPoint(number));
    }
}

// Records the link at both ends, so the two lists agree. Connecting the same pair again changes
// nothing, as the nodes refuse duplicates.
void BoardNodesManager::Connect(int from, int to) {
    const int count = static_cast<int>(nodes->size());
    if (from < 0 || to < 0 || from == to || from >= count || to >= count) return;
    const ElementNodesManager& view = View();
    ElementNode* a = view.GetNode(from);
    ElementNode* b = view.GetNode(to);
    if (!a || !b) return;
    a->AddConnection(to);
    b->AddIncomingConnection(from);
}

// Removes the node and lets the one before it take over its connections. With 2 leading to 3 and 3
// to 4, removing 3 first gives node 2 {3, 4}, then {4}, and after renumbering {3}, which is the
// old node 4. Returns false, with nothing changed, when the number has no node.
bool BoardNodesManager::RemoveNode(int number) {
    const ElementNodesManager& view = View();
    ElementNode* node = view.GetNode(number);
    if (!node) return false;
    const int count = static_cast<int>(nodes->size());
    // The remainder keeps the dividend's sign: node 0 hands its connections to nobody.
    if (ElementNode* previous = view.GetNode((number - 1) % count)) previous->AddConnections(node->connections);
    // Read before the node goes with its object.
    const std::vector<int> outgoing = node->connections;
    const std::vector<int> incoming = node->incomingConnections;
    GetWorld().DestroyImmediate(&node->GetSceneObject());
    for (int next : outgoing) {
        if (ElementNode* target = view.GetNode(next)) target->RemoveIncomingConnection(number);
    }
    for (int previous : incoming) {
        if (ElementNode* source = view.GetNode(previous)) source->RemoveConnection(number);
    }
    // The emptied slot stays in the list during this loop, so nodes are still looked up by their
    // old numbers.
    for (int other = 0; other < count; ++other) {
        if (other == number) continue;
        ElementNode* n = view.GetNode(other);
        if (!n) continue;
        if (n->index > number) --n->index;
        // Incoming lists are not shifted here, because the rebuild at the end makes them anew.
        n->ShiftConnectionsAfterRemoval(number);
        if (n->redirectIndex == number) {
            // Also sets the node's type to None, since its target is gone.
            n->SetRedirect(-1);
        } else if (n->redirectIndex > number) {
            --n->redirectIndex;
        }
    }
    if (number < PointCount()) points.erase(points.begin() + number);
    // Erased only now that no lookup by old number is left.
    nodes->erase(nodes->begin() + number);
    int connections = 0;
    RebuildIncomingConnections(connections);
    return true;
}

// Treats the outgoing connections as the truth and derives the incoming ones from them. On return,
// count holds the connections that lead to an existing node.
void BoardNodesManager::RebuildIncomingConnections(int& count) {
    const ElementNodesManager& view = View();
    count = 0;
    const int nodeCount = view.NodeCount();
    // A full pass of clearing comes first, since the second pass adds to nodes in any order and
    // would otherwise lose entries.
    for (int number = 0; number < nodeCount; ++number) {
        if (ElementNode* node = view.GetNode(number)) node->ClearIncomingConnections();
    }
    for (int number = 0; number < nodeCount; ++number) {
        ElementNode* node = view.GetNode(number);
        if (!node) continue;
        for (int i = 0; i < node->ConnectionCount();) {
            ElementNode* target = view.GetNode(node->connections[static_cast<std::size_t>(i)]);
            if (!target) {
                // The next entry slides into position i, so i is not advanced. With {5, 9, 2} and
                // no node 9, the 2 moves to position 1 and is checked next.
                node->RemoveConnectionAt(i);
                continue;
            }
            ++count;
            target->AddIncomingConnection(number);
            ++i;
        }
    }
}

void BoardNodesManager::MoveCenterTo(engine::Vector3 center) {
    // Taken once before the loop, because each SetLocalPoint changes the points it is computed
    // from. With a mean x of 2 and a centre x of 10, a point at 0 goes to 8.
    const engine::Vector3 mean = PointMath::Average(points);
    for (int number = 0; number < PointCount(); ++number) {
        SetLocalPoint(number, center + (points[static_cast<std::size_t>(number)] - mean), false);
    }
}

// The member pointer picks the coordinate to flatten. keepY is false in the call below, or setting
// all heights would have no effect.
void BoardNodesManager::SetAll(float engine::Vector3::*axis, float value) {
    for (int number = 0; number < PointCount(); ++number) {
        engine::Vector3 point = points[static_cast<std::size_t>(number)];
        point.*axis = value;
        SetLocalPoint(number, point, false);
    }
}

// Changes each point's distance from the mean by delta, keeping its direction. At distance 3, a
// delta of -1 leaves 2, while -3 or less skips the point and leaves it where it is.
void BoardNodesManager::ExpandFromCenter(float delta) {
    const engine::Vector3 mean = PointMath::Average(points);
    for (int number = 0; number < PointCount(); ++number) {
        const engine::Vector3 offset = points[static_cast<std::size_t>(number)] - mean;
        const float length = engine::Magnitude(offset);
        const float reach = length + delta;
        // A negative delta pulls toward the centre but never past it.
        if (!(reach > 0)) continue;
        // A point practically on the mean has no direction, so it is placed on the mean itself
        // instead of being divided by a tiny length.
        const engine::Vector3 unit = length > 0.00001f ? offset / length : engine::Vector3{0, 0, 0};
        SetLocalPoint(number, mean + unit * reach, false);
    }
}

void BoardNodesManager::ComputeWorldBounds() {
    engine::Vector3 min{0, 0, 0}, max{0, 0, 0};
    for (int number = 0; number < PointCount(); ++number) {
        engine::Vector3 point;
        GetWorldPoint(number, point);
        min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    }
    worldPointMax = max;
    worldPointMin = min;
}

void BoardNodesManager::ClearBoard() {
    // Walks a copy, so the loop holds even if destroying an object leads to a change in the list.
    for (const engine::Ref<engine::SceneObject>& entry : NodeList(*nodes)) {
        if (!entry) continue;
        if (ElementNode* node = entry->GetComponent<ElementNode>()) node->RemoveScenery();
        GetWorld().DestroyImmediate(entry.Get());
    }
    // Empties the shared list in place, so the view sees the empty board too.
    nodes->clear();
    points.clear();
}

// Collects first and destroys afterwards, so the hierarchy does not change while it is being
// searched. A candidate survives only if it has an ElementNode and is in the node list.
void BoardNodesManager::RemoveStrayChildren() {
    std::vector<engine::Ref<engine::SceneObject>> candidates;
    for (engine::Transform* child : GetSceneObject().GetComponentsInChildren<engine::Transform>(true)) {
        if (child == &GetTransform()) continue;
        if (child->GetSceneObject().GetName().starts_with("_Home ")) candidates.emplace_back(&child->GetSceneObject());
    }
    for (const engine::Ref<engine::SceneObject>& object : candidates) {
        if (!object) continue;  // went with an ancestor destroyed before it
        const bool listed = std::any_of(nodes->begin(), nodes->end(),
                                        [&](const engine::Ref<engine::SceneObject>& entry) { return entry == object; });
        if (!object->GetComponent<ElementNode>() || !listed) GetWorld().DestroyImmediate(object.Get());
    }
}

std::vector<Path> BoardNodesManager::FindPaths(int start, int steps, bool noRepeat) const {
    // The braces make a list with one roll of that value, not a list of that length.
    return FindPaths(start, std::vector<int>{steps}, noRepeat);
}

// The manager lives for this call only and gets its own list of rolls, so searches share no state
// with each other.
std::vector<Path> BoardNodesManager::FindPaths(int start, std::vector<int> diceValues, bool noRepeat) const {
    PathManager manager(start, std::make_shared<std::vector<int>>(std::move(diceValues)));
    manager.Build(nodes, noRepeat);
    return manager.Paths();
}

}  // namespace components
