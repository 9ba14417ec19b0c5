#pragma once
// One node of a board: a child object of the board that carries its number, its place in the
// board's space, its outgoing and incoming connections, its kind and whether walks may enter or
// leave it, and an optional scenery object shown at its place. The board (BoardNodesManager)
// makes and edits the nodes; the path search (PathManager) reads them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/StoredEvent.h"

namespace components {

enum class ElementNodeType { None = 0, ResetPoint = 1, RedirectPoint = 2, InterruptPoint = 3 };

class ElementNode : public engine::Behaviour {
public:
    enum class HostingStatus { Enable = 0, EnableAndDontForward = 1, Disable = 2 };

    // Stored with the scene, in this order.
    int index = -1;
    engine::Ref<engine::SceneObject> prefab;  // the scenery object, a child this node owns
    engine::Vector3 point{0, 0, 0};           // in the board's local space
    std::shared_ptr<engine::StoredEvent<>> onPlayerStayEvent;
    HostingStatus hostingStatus = HostingStatus::Enable;
    std::int64_t ID = 0;  // the UTC file time when the board made the node
    int redirectIndex = -1;
    ElementNodeType elementNodeType = ElementNodeType::None;
    std::vector<int> connections;
    std::vector<int> incomingConnections;

    void setPosition(engine::Vector3 position);
    void UpdateSceneryPosition();
    void SetScenery(engine::SceneObject* scenery);
    // Hands the previous scenery object back, alive, to the caller.
    engine::SceneObject* SwapScenery(engine::SceneObject* scenery);
    void RemoveScenery() { DestroyScenery(); }
    void SetSceneryRotation(engine::Quaternion rotation);

    void AddConnection(int node);
    void AddConnections(const std::vector<int>* nodes);
    void AddConnections(const std::vector<int>& nodes) { AddConnections(&nodes); }
    void AddIncomingConnection(int node);
    void AddIncomingConnections(const std::vector<int>* nodes);
    void AddIncomingConnections(const std::vector<int>& nodes) { AddIncomingConnections(&nodes); }
    bool HasConnection(int node) const;
    bool HasIncomingConnection(int node) const;
    void RemoveConnection(int node);
    void RemoveIncomingConnection(int node);
    // A position outside the list does nothing.
    void RemoveConnectionAt(int position);
    int ConnectionCount() const { return static_cast<int>(connections.size()); }
    int IncomingConnectionCount() const { return static_cast<int>(incomingConnections.size()); }
    void ClearConnections() { connections = {}; }
    void ClearIncomingConnections() { incomingConnections = {}; }
    // Entries above the removed number go down by one; an entry equal to it stays.
    void ShiftConnectionsAfterRemoval(int removed);
    bool ReplaceIncomingConnection(int oldNode, int newNode);

    void SetNodeType(ElementNodeType type);
    void SetRedirect(int node);
    ElementNodeType GetNodeType() const { return elementNodeType; }
    int GetRedirectIndex() const { return redirectIndex; }
    void SetHostingStatus(HostingStatus status) { hostingStatus = status; }

    // Raises onPlayerStayEvent when it is set.
    void PlayerStay();

    void OnDestroy() override { DestroyScenery(); }

protected:
    void AttachScenery(engine::SceneObject& scenery);
    void DestroyScenery();
};

}  // namespace components
