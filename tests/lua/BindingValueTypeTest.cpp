// Value types: C++ round trips without a heap record, and the arithmetic and helpers of
// the base script that scripts rely on.
#include "BindingFixture.h"

#include "platform/engine/core/Math.h"
#include "platform/lua/Library.h"

using bindingtest::BindingTest;

namespace {

// Passes engine value types between C++ and Lua and checks the metatable, text, fields and
// arithmetic that scripts see. The early tests cross the border in both directions, through
// functions registered on the state, typed Eval calls and a Lua function called from C++. The
// later ones evaluate tables of Lua expressions against expected numbers. A global set by Run
// stays in the state, so later Eval calls can inspect it.
class BindingValueTypeTest : public BindingTest {
protected:
    // Evaluates a Lua expression and checks it against expected within 1e-4.
    void ExpectNear(const std::string& expression, double expected) {
        // The tolerance is absolute, so an angle of 350 must match as closely as a colour channel
        // of 0.2.
        EXPECT_NEAR(Eval<double>(expression), expected, 1e-4) << expression;
    }
};

TEST_F(BindingValueTypeTest, EngineValuesRoundTripAsTheirLuaTypes) {
    // Each function takes and returns its value by copy, so one call converts from Lua to C++ and
    // back again.
    lua::Library(state, "Echo")
        .Static("V2", [](engine::Vector2 v) { return v; })
        .Static("V3", [](engine::Vector3 v) { return v; })
        .Static("V4", [](engine::Vector4 v) { return v; })
        .Static("Q", [](engine::Quaternion q) { return q; })
        .Static("C", [](engine::Color c) { return c; })
        .Static("R", [](engine::Rect r) { return r; })
        .Static("Ray", [](engine::Ray r) { return r; })
        .Static("B", [](engine::Bounds b) { return b; });
    // A plain table with the right fields is accepted too and comes back with the metatable; a
    // colour without a gets alpha 1. Ray normalises its direction, (0, 0, 2) to (0, 0, 1), and
    // Bounds takes a full size, so (2, 4, 6) gives extents (1, 2, 3).
    struct Case {
        std::string expression;
        std::string metatable;
        std::string text;
    } cases[] = {
        {"Echo.V2(Vector2.New(1, 2))", "Vector2", "(1.00, 2.00)"},
        {"Echo.V3(Vector3.New(1, 2, 3))", "Vector3", "(1.00, 2.00, 3.00)"},
        {"Echo.V3({ x = 4, y = 5, z = 6 })", "Vector3", "(4.00, 5.00, 6.00)"},
        {"Echo.V4(Vector4.New(1, 2, 3, 4))", "Vector4", "(1.00, 2.00, 3.00, 4.00)"},
        {"Echo.Q(Quaternion.identity)", "Quaternion", "(0.00000, 0.00000, 0.00000, 1.00000)"},
        {"Echo.C(Color.red)", "Color", "RGBA(1.000, 0.000, 0.000, 1.000)"},
        {"Echo.C({ r = 0.5, g = 0.5, b = 0.5 })", "Color", "RGBA(0.500, 0.500, 0.500, 1.000)"},
        {"Echo.R(Rect.New(1, 2, 3, 4))", "Rect", "(x:1.00, y:2.00, width:3.00, height:4.00)"},
        {"Echo.Ray(Ray.New(Vector3.zero, Vector3.New(0, 0, 2)))", "Ray", "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)"},
        {"Echo.B(Bounds.New(Vector3.one, Vector3.New(2, 4, 6)))", "Bounds", "Center: (1.00, 1.00, 1.00), Extents: (1.00, 2.00, 3.00)"},
    };
    for (const auto& c : cases) {
        Run("value = " + c.expression);
        // Compares table identity with the global class, so a table that merely has the same
        // fields would fail.
        EXPECT_TRUE(Eval<bool>("getmetatable(value) == " + c.metatable)) << c.expression;
        EXPECT_EQ(Eval<std::string>("tostring(value)"), c.text) << c.expression;
    }
    EXPECT_NE(ErrorOf("Echo.V3(5)").find("Vector3 expected, got number"), std::string::npos);
}

TEST_F(BindingValueTypeTest, CppReadsAndWritesTheFields) {
    engine::Vector3 v = Eval<engine::Vector3>("Vector3.New(1, -2, 3.5)");
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, -2);
    EXPECT_FLOAT_EQ(v.z, 3.5);
    // The direction (0, 3, 0) has length 3 and is stored as (0, 1, 0).
    engine::Ray ray = Eval<engine::Ray>("Ray.New(Vector3.New(1, 2, 3), Vector3.New(0, 3, 0))");
    EXPECT_FLOAT_EQ(ray.origin.z, 3);
    EXPECT_FLOAT_EQ(ray.direction.y, 1);
    engine::Bounds b = Eval<engine::Bounds>("Bounds.New(Vector3.New(1, 1, 1), Vector3.New(2, 2, 2))");
    EXPECT_FLOAT_EQ(b.extents.x, 1);
    // The opposite direction: C++ values become arguments whose fields Lua reads, 0.5 + 0.25 =
    // 0.75.
    lua::Function f = Eval<lua::Function>("function(q, c) return q.w + c.a end");
    EXPECT_FLOAT_EQ(f.Call<float>(engine::Quaternion{0, 0, 0, 0.5f}, engine::Color{1, 1, 1, 0.25f}), 0.75f);
}

TEST_F(BindingValueTypeTest, OverloadsTellValueTypesApart) {
    // A Vector3 also has x and y, so the presence of fields alone could not separate the first two
    // overloads.
    lua::Library(state, "Pick")
        .Static("Kind", [](engine::Vector2) { return std::string("v2"); })
        .Static("Kind", [](engine::Vector3) { return std::string("v3"); })
        .Static("Kind", [](engine::Color) { return std::string("color"); });
    EXPECT_EQ(Eval<std::string>("Pick.Kind(Vector3.one)"), "v3");
    EXPECT_EQ(Eval<std::string>("Pick.Kind(Vector2.one)"), "v2");
    EXPECT_EQ(Eval<std::string>("Pick.Kind(Color.white)"), "color");
    // With several overloads the error names the method, not one expected type as the single
    // function Echo.V3 does.
    EXPECT_EQ(ErrorOf("Pick.Kind(Quaternion.identity)"), "invalid arguments to method: Pick.Kind");
}

TEST_F(BindingValueTypeTest, VectorArithmetic) {
    // Lerp clamps its factor, so 2 gives 10 and not 20. The four directions sum to 1 - 1 - 1 - 1 =
    // -2. For the Rect, xMax is 1 + 3 = 4 and center.y is 2 + 4 / 2 = 4, together 8.
    struct Case {
        std::string expression;
        double expected;
    } cases[] = {
        {"(Vector3.New(1, 2, 3) + Vector3.New(1, 1, 1)).z", 4},
        {"(Vector3.New(1, 2, 3) - Vector3.one).y", 1},
        {"(Vector3.New(1, 2, 3) * 2).z", 6},
        {"(2 * Vector3.New(1, 2, 3)).y", 4},
        {"(Vector3.New(2, 4, 6) / 2).x", 1},
        {"(-Vector3.New(1, 2, 3)).y", -2},
        {"Vector3.New(3, 4, 0).magnitude", 5},
        {"Vector3.New(3, 4, 0).sqrMagnitude", 25},
        {"Vector3.New(0, 3, 4).normalized.z", 0.8},
        {"Vector3.Dot(Vector3.New(1, 2, 3), Vector3.New(4, 5, 6))", 32},
        {"Vector3.Cross(Vector3.right, Vector3.up).z", 1},
        {"Vector3.Lerp(Vector3.zero, Vector3.New(10, 0, 0), 0.25).x", 2.5},
        {"Vector3.Lerp(Vector3.zero, Vector3.New(10, 0, 0), 2).x", 10},
        {"Vector3.Distance(Vector3.zero, Vector3.New(0, 0, 7))", 7},
        {"Vector3.Angle(Vector3.right, Vector3.up)", 90},
        {"Vector3.forward.z + Vector3.back.z + Vector3.left.x + Vector3.down.y", -2},
        {"(function() local v = Vector3.New(0, 0, 9) v:Normalize() return v.z end)()", 1},
        {"Vector3.New(1, 2, 3):Clone():Set(7, 8, 9).x", 7},
        {"Vector2.New(3, 4).magnitude", 5},
        {"(Vector2.New(1, 2) + Vector2.up * 3).y", 5},
        {"Vector2.Dot(Vector2.right, Vector2.New(5, 1))", 5},
        {"Vector4.New(1, 2, 2, 4).magnitude", 5},
        {"(Color.New(0.2, 0.4, 0.6, 1) * 0.5).g", 0.2},
        {"(Color.white - Color.red).r", 0},
        {"Color.Lerp(Color.black, Color.white, 0.5).b", 0.5},
        {"Color.clear.a", 0},
        {"Rect.New(1, 2, 3, 4).xMax + Rect.New(1, 2, 3, 4).center.y", 8},
        {"Bounds.New(Vector3.zero, Vector3.New(2, 2, 2)).max.x", 1},
        {"Ray.New(Vector3.zero, Vector3.up):GetPoint(3).y", 3},
    };
    for (const auto& c : cases) ExpectNear(c.expression, c.expected);
    // Equality allows a tiny difference: 0.000001 in z still counts as equal, 0.1 does not.
    EXPECT_TRUE(Eval<bool>("Vector3.New(1, 2, 3) == Vector3.New(1, 2, 3.000001)"));
    EXPECT_FALSE(Eval<bool>("Vector3.New(1, 2, 3) == Vector3.New(1, 2, 3.1)"));
    EXPECT_FALSE(Eval<bool>("rawequal(Vector3.zero, Vector3.zero)")) << "constants are fresh values";
    EXPECT_TRUE(Eval<bool>("Rect.New(0, 0, 2, 2):Contains(Vector2.New(1, 1))"));
    // The far edge is outside: the rect spans 0 to 2 and x is exactly 2.
    EXPECT_FALSE(Eval<bool>("Rect.New(0, 0, 2, 2):Contains(Vector2.New(2, 1))"));
    // Bounds include their faces: a size of one reaches from -0.5 to 0.5, and this point lies on
    // two of them.
    EXPECT_TRUE(Eval<bool>("Bounds.New(Vector3.zero, Vector3.one):Contains(Vector3.New(0.5, 0, -0.5))"));
}

TEST_F(BindingValueTypeTest, QuaternionRotations) {
    // Angles read back between 0 and 360, so -10 becomes 350. A positive turn around x tips
    // forward downwards, hence y = -1. Two turns of 90 add up to 180, and Slerp at 0.5 stops at
    // 45.
    struct Case {
        std::string expression;
        double expected;
    } cases[] = {
        // Rotating forward by 90 degrees around y gives right.
        {"(Quaternion.Euler(0, 90, 0) * Vector3.forward).x", 1},
        {"(Quaternion.AngleAxis(90, Vector3.up) * Vector3.forward).x", 1},
        {"(Quaternion.Euler(90, 0, 0) * Vector3.forward).y", -1},
        {"(Quaternion.Euler(0, 0, 90) * Vector3.right).y", 1},
        {"Quaternion.Euler(30, 60, 45).eulerAngles.x", 30},
        {"Quaternion.Euler(30, 60, 45).eulerAngles.y", 60},
        {"Quaternion.Euler(30, 60, 45).eulerAngles.z", 45},
        {"Quaternion.Euler(-10, 0, 0).eulerAngles.x", 350},
        {"Quaternion.Euler(Vector3.New(0, 200, 0)).eulerAngles.y", 200},
        {"Quaternion.Angle(Quaternion.identity, Quaternion.Euler(0, 40, 0))", 40},
        {"(Quaternion.Euler(0, 90, 0) * Quaternion.Euler(0, 90, 0)).eulerAngles.y", 180},
        {"(Quaternion.Inverse(Quaternion.Euler(0, 90, 0)) * Vector3.right).z", 1},
        {"Quaternion.Slerp(Quaternion.identity, Quaternion.Euler(0, 90, 0), 0.5).eulerAngles.y", 45},
        {"(Quaternion.LookRotation(Vector3.right) * Vector3.forward).x", 1},
        {"(Quaternion.FromToRotation(Vector3.up, Vector3.forward) * Vector3.up).z", 1},
    };
    for (const auto& c : cases) ExpectNear(c.expression, c.expected);
    EXPECT_TRUE(Eval<bool>("Quaternion.Euler(0, 90, 0) == Quaternion.AngleAxis(90, Vector3.up)"));
    // At x = 90 the y and z turns share one axis and cannot be told apart, so only x is checked,
    // with ten times the tolerance of ExpectNear.
    EXPECT_NEAR(Eval<double>("Quaternion.Euler(90, 0, 0).eulerAngles.x"), 90, 1e-3) << "gimbal lock";
}

}  // namespace
