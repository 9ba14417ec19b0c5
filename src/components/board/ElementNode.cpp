/*
 * Holds one node's own data and keeps it consistent while the board edits it. Connection lists
 * stay free of duplicates and of the node's own number, and the node type and redirect index
 * change together. Scenery is parented under the node and placed at its point; replacing it
 * through SetScenery destroys the old object, while SwapScenery gives it back. Nothing here
 * touches another node, so the board must update both ends of a link.
 */
#include "src/components/board/ElementNode.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"

namespace components {

namespace {

// A node lists neither itself nor a number twice.
void AddUnique(std::vector<int>& list, int node, int own) {
    if (node == own || std::find(list.begin(), list.end(), node) != list.end()) return;
    list.push_back(node);
}

// Removing one entry is enough, as adding never lets a number in twice.
void RemoveFirst(std::vector<int>& list, int node) {
    auto found = std::find(list.begin(), list.end(), node);
    if (found != list.end()) list.erase(found);
}

}  // namespace

void ElementNode::setPosition(engine::Vector3 position) {
    point = position;
    UpdateSceneryPosition();
}

void ElementNode::UpdateSceneryPosition() {
    if (prefab) prefab->GetTransform().SetLocalPosition(point);
}

// Null removes the scenery. The check for the same object has to come before the destruction, or
// the object passed in would be destroyed and then attached.
void ElementNode::SetScenery(engine::SceneObject* scenery) {
    if (!scenery) {
        DestroyScenery();
        return;
    }
    if (scenery == prefab.Get()) return;
    DestroyScenery();
    AttachScenery(*scenery);
    UpdateSceneryPosition();
}

// Destroys nothing. The object returned is still parented under this node until the caller moves
// it; passing the current scenery leaves it attached and returns it.
engine::SceneObject* ElementNode::SwapScenery(engine::SceneObject* scenery) {
    engine::SceneObject* previous = prefab.Get();
    if (!scenery) {
        prefab = nullptr;
    } else if (scenery != previous) {
        AttachScenery(*scenery);
        UpdateSceneryPosition();
    }
    return previous;
}

void ElementNode::SetSceneryRotation(engine::Quaternion rotation) {
    if (prefab) prefab->GetTransform().SetRotation(rotation);
}

void ElementNode::AttachScenery(engine::SceneObject& scenery) {
    prefab = &scenery;
    scenery.GetTransform().SetParent(&GetTransform(), false);
}

// The reference is not reset here: it tests false once its object is gone, so a second call, such
// as from OnDestroy after RemoveScenery, does nothing.
void ElementNode::DestroyScenery() {
    if (prefab) GetWorld().DestroyImmediate(prefab.Get());
}

// Relies on index being set already, as it is what keeps the node from listing itself.
void ElementNode::AddConnection(int node) { AddUnique(connections, node, index); }

void ElementNode::AddConnections(const std::vector<int>* nodes) {
    if (!nodes) return;
    // A copy: the list given may be this node's own.
    const std::vector<int> adding = *nodes;
    for (int node : adding) AddConnection(node);
}

void ElementNode::AddIncomingConnection(int node) { AddUnique(incomingConnections, node, index); }

void ElementNode::AddIncomingConnections(const std::vector<int>* nodes) {
    if (!nodes) return;
    // Copied for the same reason as in AddConnections.
    const std::vector<int> adding = *nodes;
    for (int node : adding) AddIncomingConnection(node);
}

bool ElementNode::HasConnection(int node) const {
    return std::find(connections.begin(), connections.end(), node) != connections.end();
}

bool ElementNode::HasIncomingConnection(int node) const {
    return std::find(incomingConnections.begin(), incomingConnections.end(), node) != incomingConnections.end();
}

void ElementNode::RemoveConnection(int node) { RemoveFirst(connections, node); }

void ElementNode::RemoveIncomingConnection(int node) { RemoveFirst(incomingConnections, node); }

void ElementNode::RemoveConnectionAt(int position) {
    if (position < 0 || position >= ConnectionCount()) return;
    connections.erase(connections.begin() + position);
}

// RemoveNode drops the entries that name the removed node beforehand, so only higher ones need to
// move: after removing 3, {1, 5} becomes {1, 4}.
void ElementNode::ShiftConnectionsAfterRemoval(int removed) {
    for (int& node : connections) {
        if (node > removed) --node;
    }
}

// Replaces in place, so the order of the list is kept. Returns true only when an entry changed.
bool ElementNode::ReplaceIncomingConnection(int oldNode, int newNode) {
    if (oldNode == newNode) return false;
    auto found = std::find(incomingConnections.begin(), incomingConnections.end(), oldNode);
    if (found == incomingConnections.end()) return false;
    *found = newNode;
    return true;
}

// A redirect target is kept only on a redirect point; any other type clears it.
void ElementNode::SetNodeType(ElementNodeType type) {
    elementNodeType = type;
    if (type != ElementNodeType::RedirectPoint) redirectIndex = -1;
}

// Any negative number is stored as -1 and resets the type to None, whatever it was before.
void ElementNode::SetRedirect(int node) {
    if (node >= 0) {
        redirectIndex = node;
        elementNodeType = ElementNodeType::RedirectPoint;
    } else {
        redirectIndex = -1;
        elementNodeType = ElementNodeType::None;
    }
}

void ElementNode::PlayerStay() {
    if (onPlayerStayEvent) onPlayerStayEvent->Invoke();
}

}  // namespace components
