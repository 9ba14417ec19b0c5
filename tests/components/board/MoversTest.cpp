// The frame-driven movers over stepped frames, loaded from scenes, and the point helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/components/board/BoardFixture.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "src/components/board/PointMath.h"
#include "src/components/board/SimpleMovers.h"

namespace {

using boardtest::Json;
using boardtest::Text;
using engine::Vector3;

// The tests build movers from scene data, advance the host by chosen frame times and compare where
// the objects end up. Movement scales with the frame time passed to Step, so the expected places
// follow from speed times seconds. For path tests LoadPath makes the item, its waypoints and the
// mover, and ItemAt and Flipped read the item back from the world. The last test needs no scene
// and checks the PointMath helpers directly.
class BoardMovers : public boardtest::BoardFixture {
protected:
    // The constructor runs before a test loads its scene, so the render component types are
    // registered by the time the data names SpriteRenderer.
    BoardMovers() { engine::RegisterRenderComponents(); }

    // An item at `item`, waypoints at the given places, and a BasicPath with `fields`; the item
    // carries a sprite and a trail over it.
    components::BasicPath& LoadPath(const std::string& item, const std::vector<std::string>& waypoints, Json fields) {
        Json objects = Json::array();
        objects.push_back(Json::parse(R"({"name": "Item", "id": "item", "transform": {"position": )" + item +
                                      R"(}, "components": [{"type": "SpriteRenderer"}, {"type": "GhostTrail", "id": "trail"}]})"));
        Json ids = Json::array();
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            // The id links the two halves: the object is stored under it, and the mover's list
            // refers to it.
            const std::string id = "w" + std::to_string(i);
            objects.push_back(Json::parse(R"({"name": ")" + id + R"(", "id": ")" + id +
                                          R"(", "transform": {"position": )" + waypoints[i] + "}}"));
            ids.push_back(id);
        }
        fields["m_Waypoints"] = ids;
        // The outermost braces around the component make a list with one entry.
        objects.push_back({{"name", "Mover"}, {"components", {{{"type", "BasicPath"}, {"fields", fields}}}}});
        LoadObjects(objects);
        return *host.World().Find("Mover")->GetComponent<components::BasicPath>();
    }
    std::string ItemAt() { return Text(host.World().Find("Item")->GetTransform().GetPosition()); }
    bool Flipped() { return host.World().Find("Item")->GetComponent<engine::SpriteRenderer>()->GetFlipX(); }
};

TEST_F(BoardMovers, BasicPathAtConstantSpeed) {
    components::BasicPath& path = LoadPath("[0, 0, 0]", {"[1, 0, 0]", "[1, 1, 0]"},
                                           {{"m_ItemToMove", "item"}, {"m_CurSpeed", 2}, {"m_Trail", "trail"}});
    // A speed of 2 over 0.25 seconds covers 0.5, so the first waypoint takes two frames.
    host.Step(0.25f);
    EXPECT_EQ(ItemAt(), "(0.5, 0, 0)");
    EXPECT_EQ(path.m_CurrentWaypoint, 0);
    host.Step(0.25f);
    EXPECT_EQ(ItemAt(), "(1, 0, 0)");
    EXPECT_EQ(path.m_CurrentWaypoint, 1) << "reached";
    // Reaching a waypoint flips the sprite through the trail; the next arrival flips it back.
    EXPECT_TRUE(Flipped());
    host.Step(0.25f);
    EXPECT_EQ(ItemAt(), "(1, 0.5, 0)");
    host.Step(0.25f);
    EXPECT_EQ(path.m_CurrentWaypoint, 0) << "wraps to the first";
    EXPECT_FALSE(Flipped());
}

TEST_F(BoardMovers, BasicPathEasing) {
    LoadPath("[0, 0, 3]", {"[2, 4, 5]"}, {{"m_ItemToMove", "item"}, {"m_Lerp", true}, {"m_CurSpeed", 2}});
    // The factor is speed times frame time, 2 * 0.25 = 0.5. Only x and y are eased; z is 0
    // although the item starts at 3 and the waypoint lies at 5.
    host.Step(0.25f);
    EXPECT_EQ(ItemAt(), "(1, 2, 0)") << "half way in x and y, z set to 0";
    // Here the factor is 2 * 0.5 = 1, the whole remaining way.
    host.Step(0.5f);
    EXPECT_EQ(ItemAt(), "(2, 4, 0)") << "a rate of 1 or more lands on the target";
}

TEST_F(BoardMovers, OneWaypointFlipsTheTrailEveryFrameWithinReach) {
    // With speed 0 the item stays 0.05 away, which still counts as reached. The single waypoint is
    // its own successor, so every frame is another arrival and another flip.
    LoadPath("[0, 0, 0]", {"[0.05, 0, 0]"}, {{"m_ItemToMove", "item"}, {"m_CurSpeed", 0}, {"m_Trail", "trail"}});
    std::string flips;
    for (int frame = 0; frame < 3; ++frame) {
        host.Step();
        flips += Flipped() ? "F" : "-";
    }
    EXPECT_EQ(flips, "F-F");
}

TEST_F(BoardMovers, FlipXOnEndOff) {
    // The item starts on its waypoint and so arrives in the first frame; only FlipXOnEnd holds
    // back the flip.
    LoadPath("[0, 0, 0]", {"[0, 0, 0]"}, {{"m_ItemToMove", "item"}, {"m_Trail", "trail"}, {"FlipXOnEnd", false}});
    host.Step();
    EXPECT_FALSE(Flipped());
}

TEST_F(BoardMovers, BasicPathWithoutItemFailsEachFrame) {
    LoadPath("[0, 0, 0]", {"[1, 0, 0]"}, Json::object());
    // One error per frame shows that a failure does not stop the mover from being updated in the
    // next one.
    host.Step(1.0f / 60, 3);
    const auto errors = host.Console().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("m_ItemToMove"), std::string::npos) << errors[0];
}

TEST_F(BoardMovers, ShipMoverBobsAndRocks) {
    LoadObjects(Json::parse(
        R"([{"name": "Ship", "transform": {"position": [1, 2, 3]}, "components": [{"type": "ShipMover"}]}])"));
    engine::Transform& ship = host.World().Find("Ship")->GetTransform();
    // A frame of length 0 shows the state at time zero: the sine gives no lift and the cosine the
    // full tilt of 5 degrees.
    host.Step(0);
    EXPECT_EQ(Text(ship.GetPosition()), "(1, 2, 3)");
    EXPECT_EQ(Text(ship.GetEulerAngles()), "(0, 0, 5)");
    host.Step(0.25f);
    // The phase is twice the elapsed time, 0.5 after 0.25 seconds, and the height swings by 0.2
    // around the starting y of 2.
    EXPECT_EQ(Text(ship.GetPosition()), Text({1, 2 + 0.2f * std::sin(0.5f), 3}));
    // The cosine is even, so the minus sign does not affect the expected angle.
    EXPECT_EQ(Text(ship.GetEulerAngles()), Text({0, 0, 5 * std::cos(-0.5f)}));
}

TEST_F(BoardMovers, MoveItemDrifts) {
    LoadObjects(Json::parse(R"([{"name": "Cloud", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "MoveItem", "fields": {"m_Speed": [1, 2]}}]}])"));
    host.Step(0.5f);
    // Half a second at (1, 2) moves the item by (0.5, 1), and z is set to 0 whatever it was at the
    // start.
    EXPECT_EQ(Text(host.World().Find("Cloud")->GetTransform().GetPosition()), "(0.5, 1, 0)");
}

TEST(PointMath, AveragesAndLists) {
    using components::PointMath;
    const std::vector<Vector3> points{{0, 0, 0}, {2, 4, 6}};
    EXPECT_EQ(Text(PointMath::Average(points)), "(1, 2, 3)");
    // An empty list gives the zero vector instead of a division by zero.
    EXPECT_EQ(Text(PointMath::Average({})), "(0, 0, 0)");
    EXPECT_EQ(Text(PointMath::Midpoint({0, 0, 0}, {2, 4, 6})), "(1, 2, 3)");
    const auto flat = PointMath::ToXZArray(points);
    ASSERT_EQ(flat.size(), 2u);
    // The height is left out, so (2, 4, 6) becomes (2, 6).
    EXPECT_EQ(flat[1], (engine::Vector2{2, 6}));

    std::vector<std::string> list{"a", "b", "c", "d"};
    // The target index counts after the element is taken out: without a the list is b, c, d, and
    // inserting at 2 puts a between c and d.
    PointMath::MoveElement(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a", "d"}));
    // Index 4 is one past the last element. The list is unchanged after the exception, as the swap
    // below starts from the same order.
    EXPECT_THROW(PointMath::MoveElement(list, 4, 0), std::out_of_range);
    PointMath::Swap(list[0], list[3]);
    EXPECT_EQ(list, (std::vector<std::string>{"d", "c", "a", "b"}));

    PointMath::QuitApplication();
    EXPECT_TRUE(engine::Application::quitRequested());
    // The quit request is shared by the whole process, so it is cleared here to keep it from
    // reaching later tests.
    engine::Application::ClearQuitRequest();
}

}  // namespace
