#pragma once
// A view over a board's list of node objects, by node number: looks nodes up, follows redirect
// chains and keeps connection lists consistent. It shares the board's list (never a copy), so
// nodes the board adds or removes are seen at once. Stored with the scene as a record.
#include <memory>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/StoredRecord.h"
#include "src/components/board/ElementNode.h"

namespace components {

using NodeList = std::vector<engine::Ref<engine::SceneObject>>;

struct ElementNodesManager {
    std::shared_ptr<NodeList> nodes;

    // A new empty list.
    ElementNodesManager();
    // Keeps that list; with none, a new empty one.
    explicit ElementNodesManager(std::shared_ptr<NodeList> list);

    // −1 when there is no list.
    int NodeCount() const;
    // None for a number outside the list. A node object without an ElementNode is given one.
    // std::runtime_error for an empty entry (a missing object) at a valid number.
    ElementNode* GetNode(int number) const;
    // The first node of the redirect chain that is not a redirect point; on a cycle the first
    // node met twice; none when a redirect names no node.
    ElementNode* ResolveRedirect(ElementNode* node) const;
    // Follows redirectIndex whatever the node's type; −1 on a cycle or a missing node.
    int ResolveRedirectIndex(int number) const;
    // Every node's type and redirect made to agree; empty entries are skipped.
    void ValidateRedirects() const;
    void Disconnect(int from, int to) const;
    // Puts m into the edge a → b of the given list, without adding components or touching
    // incoming lists.
    static void InsertBetween(int a, int m, int b, const std::shared_ptr<NodeList>& list);

    static void RegisterStoredFields();
};

// The list entry at a number, or null when the number is outside the list or the entry is empty.
engine::SceneObject* NodeObjectAt(const NodeList* list, int number);

}  // namespace components

template <>
inline constexpr bool engine::kStoredRecord<components::ElementNodesManager> = true;
