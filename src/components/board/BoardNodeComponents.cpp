/*
 * Registers the board's components and records with the engine under fixed names, so their fields
 * can be stored and set by name. Four types register their own fields through a static method; the
 * others are described here, each name paired with a member pointer. The strings are the stored
 * names, so renaming a C++ member leaves stored scenes readable as long as its string stays the
 * same.
 */
#include "src/components/board/BoardNodeComponents.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "src/components/board/BoardNodesManager.h"
#include "src/components/board/ElementNode.h"
#include "src/components/board/ElementNodesManager.h"
#include "src/components/board/Path.h"
#include "src/components/board/SimpleMovers.h"

namespace components {

void RegisterBoardNodeComponents() {
    using engine::ComponentRegistry;
    // These four keep their field lists in their own classes, so a field added to one of them is
    // registered there and not here.
    ElementNodesManager::RegisterStoredFields();
    Path::RegisterStoredFields();
    PathData::RegisterStoredFields();
    PathManager::RegisterStoredFields();
    // The fields follow the order in which ElementNode declares them, which is the stored order.
    // PlayerStay is registered as a callable, not as data, so it can be invoked by name.
    ComponentRegistry::Register<ElementNode>("ElementNode")
        .Field("index", &ElementNode::index)
        .Field("prefab", &ElementNode::prefab)
        .Field("point", &ElementNode::point)
        .Field("onPlayerStayEvent", &ElementNode::onPlayerStayEvent)
        .Field("hostingStatus", &ElementNode::hostingStatus)
        .Field("ID", &ElementNode::ID)
        .Field("redirectIndex", &ElementNode::redirectIndex)
        .Field("elementNodeType", &ElementNode::elementNodeType)
        .Field("connections", &ElementNode::connections)
        .Field("incomingConnections", &ElementNode::incomingConnections)
        .Callable("PlayerStay", &ElementNode::PlayerStay);
    using Board = BoardNodesManager;
    // elementNodesManager is optional in the board, so it goes through a getter and a setter
    // instead of a member pointer. Before validation the getter returns a view made over a null
    // list; the setter fills the optional, and the next OnValidate replaces that view with one
    // over the board's own list.
    ComponentRegistry::Register<Board>("BoardNodesManager")
        .Field("points", &Board::points)
        .Field("nodes", &Board::nodes)
        .Property(
            "elementNodesManager",
            [](const Board& board) { return board.elementNodesManager.value_or(ElementNodesManager(nullptr)); },
            [](Board& board, ElementNodesManager view) { board.elementNodesManager = std::move(view); })
        .Field("editorSettingEnable", &Board::editorSettingEnable)
        .Field("infoEnable", &Board::infoEnable)
        .Field("designEnable", &Board::designEnable)
        .Field("logicEnable", &Board::logicEnable)
        .Field("pointsDetailEnable", &Board::pointsDetailEnable)
        .Field("scaleCoefficient", &Board::scaleCoefficient)
        .Field("FreeMove2D", &Board::FreeMove2D)
        .Field("HexagonLength", &Board::HexagonLength)
        .Field("HexagonRotate60", &Board::HexagonRotate60)
        .Field("defaultPrefab", &Board::defaultPrefab)
        .Field("handlePointRadius", &Board::handlePointRadius)
        .Field("handleArrowSize", &Board::handleArrowSize)
        .Field("handlePlayerHomesRadius", &Board::handlePlayerHomesRadius)
        .Field("autoRotation", &Board::autoRotation)
        .Field("showRedirectLines", &Board::showRedirectLines)
        .Field("worldPointMax", &Board::worldPointMax)
        .Field("worldPointMin", &Board::worldPointMin);
    ComponentRegistry::Register<BasicPath>("BasicPath")
        .Field("m_Lerp", &BasicPath::m_Lerp)
        .Field("m_CurSpeed", &BasicPath::m_CurSpeed)
        .Field("m_Waypoints", &BasicPath::m_Waypoints)
        .Field("m_Trail", &BasicPath::m_Trail)
        .Field("m_FlipX", &BasicPath::m_FlipX)
        .Field("FlipXOnEnd", &BasicPath::FlipXOnEnd)
        .Field("m_ItemToMove", &BasicPath::m_ItemToMove);
    // ShipMover registers its name without any fields of its own.
    ComponentRegistry::Register<ShipMover>("ShipMover");
    ComponentRegistry::Register<MoveItem>("MoveItem").Field("m_Speed", &MoveItem::m_Speed);
}

}  // namespace components
