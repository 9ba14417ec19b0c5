/*
 * Looks board nodes up by number in a list shared through a pointer, and follows or repairs the
 * links between them. NodeObjectAt is the quiet lookup, null for a bad number or an empty entry,
 * while GetNode throws on an empty entry and may add a component. Code that has to tolerate
 * missing objects therefore probes with NodeObjectAt before it calls GetNode.
 */
#include "src/components/board/ElementNodesManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace components {

engine::SceneObject* NodeObjectAt(const NodeList* list, int number) {
    if (!list || number < 0 || number >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(number)].Get();
}

ElementNodesManager::ElementNodesManager() : nodes(std::make_shared<NodeList>()) {}

ElementNodesManager::ElementNodesManager(std::shared_ptr<NodeList> list)
    : nodes(list ? std::move(list) : std::make_shared<NodeList>()) {}

int ElementNodesManager::NodeCount() const { return nodes ? static_cast<int>(nodes->size()) : -1; }

ElementNode* ElementNodesManager::GetNode(int number) const {
    // NodeCount is -1 without a list, so this test then refuses every number.
    if (number < 0 || number >= NodeCount()) return nullptr;
    engine::SceneObject* object = NodeObjectAt(nodes.get(), number);
    if (!object) throw std::runtime_error("board node " + std::to_string(number) + ": its object is missing");
    if (ElementNode* node = object->GetComponent<ElementNode>()) return node;
    return object->AddComponent<ElementNode>();
}

ElementNode* ElementNodesManager::ResolveRedirect(ElementNode* node) const {
    if (!node) return nullptr;
    std::vector<const ElementNode*> met;
    while (node && std::find(met.begin(), met.end(), node) == met.end()) {
        met.push_back(node);
        // These two types end a chain. Any other type except RedirectPoint leaves `node`
        // unchanged, so the next loop test finds it in `met` and stops there.
        if (node->elementNodeType == ElementNodeType::None || node->elementNodeType == ElementNodeType::ResetPoint) break;
        if (node->elementNodeType == ElementNodeType::RedirectPoint) node = GetNode(node->redirectIndex);
    }
    return node;
}

int ElementNodesManager::ResolveRedirectIndex(int number) const {
    std::vector<int> met;
    while (true) {
        const ElementNode* node = GetNode(number);
        // Numbers already met end the walk, so a node redirecting to itself gives -1. With 2
        // redirecting to 5 and 5 holding -1, the result is 5.
        if (!node || std::find(met.begin(), met.end(), number) != met.end()) return -1;
        met.push_back(number);
        if (node->redirectIndex < 0) return number;
        number = node->redirectIndex;
    }
}

void ElementNodesManager::ValidateRedirects() const {
    const int count = NodeCount();
    for (int number = 0; number < count; ++number) {
        // A board may hold an entry whose object is gone until it is repaired; validation must
        // not fail on it.
        if (!NodeObjectAt(nodes.get(), number)) continue;
        ElementNode* node = GetNode(number);
        // The redirect number decides and the type follows it. On a board of 5 nodes, a redirect
        // to 7 becomes -1 and a RedirectPoint turns into None.
        if (node->redirectIndex < 0 || node->redirectIndex >= count) {
            node->redirectIndex = -1;
            if (node->elementNodeType == ElementNodeType::RedirectPoint) node->SetNodeType(ElementNodeType::None);
        } else if (node->elementNodeType != ElementNodeType::RedirectPoint) {
            node->SetNodeType(ElementNodeType::RedirectPoint);
        }
    }
}

void ElementNodesManager::Disconnect(int from, int to) const {
    if (!NodeObjectAt(nodes.get(), from)) return;
    if (ElementNode* source = GetNode(from)) source->RemoveConnection(to);
    // Probed separately because GetNode would throw on an empty entry; by now the source's side is
    // already removed.
    if (!NodeObjectAt(nodes.get(), to)) return;
    if (ElementNode* target = GetNode(to)) target->RemoveIncomingConnection(from);
}

void ElementNodesManager::InsertBetween(int a, int m, int b, const std::shared_ptr<NodeList>& list) {
    engine::SceneObject* objectA = NodeObjectAt(list.get(), a);
    engine::SceneObject* objectM = NodeObjectAt(list.get(), m);
    // Both ends are resolved before anything changes, so a missing one leaves the edge as it was.
    // For a=1, m=4, b=2, node 1 gains 4, node 4 gains 2, then node 1 loses 2.
    if (!objectA || !objectM) return;
    ElementNode* nodeA = objectA->GetComponent<ElementNode>();
    ElementNode* nodeM = objectM->GetComponent<ElementNode>();
    if (!nodeA || !nodeM) return;
    nodeA->AddConnection(m);
    nodeM->AddConnection(b);
    nodeA->RemoveConnection(b);
}

void ElementNodesManager::RegisterStoredFields() {
    engine::StoredRecord<ElementNodesManager>::Register("ElementNodesManager").Field("nodes", &ElementNodesManager::nodes);
}

}  // namespace components
