#pragma once
// The component on a board's root object. It owns the board's geometry (node positions in the
// board's local space) and the node objects, children of the board each with an ElementNode,
// in two parallel lists by node number, and offers the board's editing operations: setting,
// inserting and removing nodes, connecting them, reshaping the layout, cleaning up children,
// measuring the board and listing the walks of a dice roll.
//
// Validation (after a load, a clone or a field set by name, or the authoring tool's edit) makes
// the node view over the board's own list, replacing any stored one, and settles redirects.
#include <optional>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneObject.h"
#include "src/components/board/ElementNodesManager.h"
#include "src/components/board/Path.h"

namespace components {

class BoardNodesManager : public engine::Behaviour {
public:
    // Stored with the scene, in this order.
    std::vector<engine::Vector3> points;
    std::shared_ptr<NodeList> nodes = std::make_shared<NodeList>();
    std::optional<ElementNodesManager> elementNodesManager;  // none until validated
    bool editorSettingEnable = true;
    bool infoEnable = true;
    bool designEnable = true;
    bool logicEnable = true;
    bool pointsDetailEnable = true;
    float scaleCoefficient = 0.1f;
    bool FreeMove2D = false;
    float HexagonLength = 1;
    bool HexagonRotate60 = false;
    engine::Ref<engine::SceneObject> defaultPrefab;
    float handlePointRadius = 0.1f;
    float handleArrowSize = 0.2f;
    float handlePlayerHomesRadius = 0.5f;
    bool autoRotation = false;
    bool showRedirectLines = true;
    engine::Vector3 worldPointMax{0, 0, 0};
    engine::Vector3 worldPointMin{0, 0, 0};

    void OnValidate() override;

    int PointCount() const { return static_cast<int>(points.size()); }
    engine::Vector3 GetLocalPoint(int number) const;
    bool GetLocalPoint(int number, engine::Vector3& point) const;
    // Outside the list: the board's own world position.
    engine::Vector3 GetWorldPoint(int number) const;
    bool GetWorldPoint(int number, engine::Vector3& point) const;
    engine::Quaternion GetRotation(int from, int to) const;
    void SetLocalPoint(int number, engine::Vector3 point, bool keepY);
    void SetWorldPoint(int number, engine::Vector3 point, bool keepY);
    // Before the end, the nodes from that number on move up by one, with the connections and
    // redirects that name them.
    void InsertPoint(int number, engine::Vector3 point);
    void CreateNodeObject(int number, engine::Vector3 point);
    void CreateMissingNodeObjects();
    void Connect(int from, int to);
    bool RemoveNode(int number);
    void RebuildIncomingConnections(int& count);
    void MoveCenterTo(engine::Vector3 center);
    void SetAllX(float x) { SetAll(&engine::Vector3::x, x); }
    void SetAllY(float y) { SetAll(&engine::Vector3::y, y); }
    void SetAllZ(float z) { SetAll(&engine::Vector3::z, z); }
    void ExpandFromCenter(float delta);
    void ComputeWorldBounds();
    void ClearBoard();
    void RemoveStrayChildren();
    std::vector<Path> FindPaths(int start, int steps, bool noRepeat) const;
    std::vector<Path> FindPaths(int start, std::vector<int> diceValues, bool noRepeat) const;

private:
    // std::logic_error before validation has made it.
    const ElementNodesManager& View() const;
    void CreateInsertedNodeObject(int number, engine::Vector3 point);
    // A new node object under the board, named and stamped; its ElementNode is returned.
    ElementNode& MakeNodeObject(const std::string& name, std::int64_t stamp, int number, engine::Vector3 point,
                                bool worldPositionStays);
    void RenumberForInsertion(int inserted);
    void SetAll(float engine::Vector3::*axis, float value);
};

}  // namespace components
