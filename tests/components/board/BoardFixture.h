/*
 * Turns short node descriptions into scene JSON and loads it through the real scene loader, so
 * tests work on a board built from serialized fields. Load assembles the text, LoadObjects stores
 * it in `sceneText` and asks for the scene "Board", and the provider registered in the constructor
 * hands that text back. Load then keeps a pointer to the loaded board, which Node relies on, so
 * Load has to come first. The free functions at the end turn walks, vectors and lists into short
 * strings that tests can compare.
 */
#pragma once
// Boards loaded through the scene loader: a root "Board" with a BoardNodesManager over child
// node objects "n0", "n1", ... each with an ElementNode, described by one NodeDesc per node.
// Node stamps come from a counter starting at 1000, so names and IDs are known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneManager.h"
#include "src/components/board/BoardNodesManager.h"
#include "src/components/board/ElementNode.h"
#include "tests/support/TestHost.h"

namespace boardtest {

using Json = nlohmann::ordered_json;

// Every constructor argument has a default and the constructor isn't explicit, so a board can be
// written as nested braces, such as `{{{1, 2}}, {{2}}, {}}` for three nodes.
struct NodeDesc {
    NodeDesc(std::vector<int> connections = {}, int redirect = -1, int type = 0, int hosting = 0,
             std::vector<int> incoming = {})
        : connections(std::move(connections)),
          redirect(redirect),
          type(type),
          hosting(hosting),
          incoming(std::move(incoming)) {}

    std::vector<int> connections;
    int redirect;
    int type;     // ElementNodeType
    int hosting;  // ElementNode::HostingStatus
    std::vector<int> incoming;
    // Not a constructor argument: set it afterwards. It starts as an empty object rather than
    // null, and its entries replace the fields above when they share a key.
    Json fields = Json::object();  // more ElementNode fields
};

class BoardFixture : public testing::Test {
protected:
    BoardFixture() {
        // The counter is raised before it is returned, so the first stamp is 1001. Each read of
        // the time advances it, so no two reads give the same stamp.
        host.World().GetClock().SetUtcFileTimeSource([this] { return ++stamp; });
        // The lambda reads `sceneText` when a scene is loaded, not when it is registered, so the
        // text must be set before LoadScene. Other scene names get no source from it.
        scenes.AddSceneProvider([this](std::string_view name) -> std::optional<engine::SceneManager::Source> {
            if (name != "Board") return std::nullopt;
            return engine::SceneManager::Source{"Board.json", sceneText};
        });
    }

    // The scene's objects: the board (with `boardFields` added to its fields) and `extra` roots.
    components::BoardNodesManager& Load(const std::vector<NodeDesc>& descs, Json boardFields = Json::object(),
                                        Json extra = Json::array()) {
        Json children = Json::array();
        Json nodes = Json::array();
        Json points = Json::array();
        for (std::size_t i = 0; i < descs.size(); ++i) {
            const NodeDesc& desc = descs[i];
            const std::string name = "n" + std::to_string(i);
            nodes.push_back(name);
            // Node i stands at (i, 0, 0), one unit from its neighbour, so expected positions and
            // distances can be worked out from the indices.
            points.push_back({static_cast<float>(i), 0, 0});
            children.push_back({{"name", name},
                                {"id", name},
                                {"components",
                                 {{{"type", "ElementNode"},
                                   {"id", name + "node"},
                                   {"fields",
                                    {{"index", i},
                                     {"point", {static_cast<float>(i), 0, 0}},
                                     {"connections", desc.connections},
                                     {"incomingConnections", desc.incoming},
                                     {"redirectIndex", desc.redirect},
                                     {"elementNodeType", desc.type},
                                     {"hostingStatus", desc.hosting}}}}}}});
            // These go in after the standard fields so that a test can override them, for example
            // the index or the point.
            for (const auto& item : desc.fields.items()) {
                children.back()["components"][0]["fields"][item.key()] = item.value();
            }
        }
        Json fields = {{"points", points}, {"nodes", nodes}};
        // Given board fields win over the generated ones. Passing `nodes` here changes what
        // Node(i) returns, because it goes by the board's own list.
        for (const auto& item : boardFields.items()) fields[item.key()] = item.value();
        Json objects = Json::array();
        objects.push_back({{"name", "Board"},
                           {"id", "board"},
                           {"components", {{{"type", "BoardNodesManager"}, {"fields", fields}}}},
                           {"children", children}});
        for (const auto& object : extra) objects.push_back(object);
        LoadObjects(objects);
        board = host.World().Find("Board")->GetComponent<components::BoardNodesManager>();
        return *board;
    }

    // A scene of these root objects.
    void LoadObjects(const Json& objects) {
        // The inner braces form a key and value pair, so this is an object with the single member
        // "objects", not an array.
        sceneText = Json{{"objects", objects}}.dump();
        scenes.LoadScene("Board", engine::LoadSceneMode::Additive);
    }

    // `number` is a position in the board's list and isn't range-checked. The board pointer is
    // null until Load has run.
    components::ElementNode& Node(int number) const {
        return *(*board->nodes)[static_cast<std::size_t>(number)]->GetComponent<components::ElementNode>();
    }

    testsupport::TestHost host;
    engine::SceneManager scenes{host.World()};
    std::string sceneText;
    std::int64_t stamp = 1000;
    components::BoardNodesManager* board = nullptr;
};

// "0-1-2 0-2-3": the walks' nodes in order.
inline std::string Walks(const std::vector<components::Path>& paths) {
    // No paths give an empty string. A path of length 0 adds no digits, but still gets a
    // separating space if text precedes it.
    std::string text;
    for (const components::Path& path : paths) {
        if (!text.empty()) text += ' ';
        for (int slot = 0; slot < path.Length(); ++slot) text += (slot ? "-" : "") + std::to_string(path.GetNodeAt(slot));
    }
    return text;
}

// "(1, 0.5, 0)", each part rounded to 3 decimals.
inline std::string Text(engine::Vector3 v) {
    auto part = [](float x) {
        const float rounded = std::round(x * 1000) / 1000;
        char text[32];
        // A small negative such as -0.0004 rounds to negative zero, which %g would print as "-0";
        // the check makes it a plain "0". %g keeps six significant digits, so 1234.567 comes out
        // as 1234.57.
        std::snprintf(text, sizeof text, "%g", rounded == 0 ? 0.0 : static_cast<double>(rounded));
        return std::string(text);
    };
    return "(" + part(v.x) + ", " + part(v.y) + ", " + part(v.z) + ")";
}

// "[1, 2]"
inline std::string List(const std::vector<int>& list) {
    // An empty list gives "[]".
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + std::to_string(list[i]);
    return text + "]";
}

}  // namespace boardtest
