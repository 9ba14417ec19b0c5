// The camera's script extensions: point conversions and rays from three numbers, and rayCast.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/Screen.h"
#include "tests/Extends/ForwarderFixture.h"

namespace {

using extendstest::ForwarderFixture;

// A camera at the origin looking along +z over a 200 x 100 screen; the screen's centre is (100, 50).
class CameraExtensions : public ForwarderFixture {
protected:
    // The component types are registered before the script adds a Camera by name. With 200 x 100
    // pixels, the script's `centre` lies on the camera's axis.
    CameraExtensions() {
        engine::EngineComponents::Register();
        engine::Screen::SetResolution(200, 100);
        // `box` returns the collider and not the object, so a case can set isTrigger or enabled
        // directly on the result. `name` turns a missing hit into the string "nil", which lets
        // each case compare plain strings.
        host.RunLua(R"(
            cam = SceneObject.New("eye"):AddComponent("Camera")
            centre = Vector3.New(100, 50, 0)
            function box(name, z, kind)
                local o = SceneObject.New(name)
                o.transform.position = Vector3.New(0, 0, z)
                local c = o:AddComponent(kind or "BoxCollider")
                return c
            end
            function name(object) return object == nil and "nil" or object.name end
        )");
    }
    // The resolution is static state, so it is put back for the tests that follow.
    ~CameraExtensions() override { engine::Screen::Reset(); }
};

TEST_F(CameraExtensions, RayCastReturnsTheNearestHitObjectOrNil) {
    struct Case {
        const char* scene;
        const char* call;
        const char* hit;
    };
    // The box centred at z 5 is missed at distance 3 but hit at 4.6, so the limit applies to its
    // near face and not to its centre. Triggers count as hits, while 2D colliders and disabled
    // ones do not. `far` is created before `near`, so returning the first object made would fail.
    const Case cases[] = {
        {"", "cam:rayCast(centre)", "nil"},
        {"box('box', 5)", "cam:rayCast(centre)", "box"},
        {"box('box', 5)", "cam:rayCast(centre, 3)", "nil"},
        {"box('box', 5)", "cam:rayCast(centre, 4.6)", "box"},
        {"box('box', 5)", "cam:rayCast(Vector3.New(0, 0, 0))", "nil"},
        {"box('flat', 5, 'BoxCollider2D')", "cam:rayCast(centre)", "nil"},
        {"box('zone', 5).isTrigger = true", "cam:rayCast(centre)", "zone"},
        {"box('far', 9) box('near', 5)", "cam:rayCast(centre)", "near"},
        {"box('far', 9) box('near', 5).enabled = false", "cam:rayCast(centre, 20)", "far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " / " + c.call);
        host.RunLua(c.scene);
        EXPECT_EQ(host.Eval<std::string>(std::string("name(") + c.call + ")"), c.hit);
        // Every name is tried because each scene creates only some of them. Removal is immediate
        // since no frame runs between cases, and a leftover box would catch the next case's ray.
        host.RunLua(R"(
            for _, n in ipairs({"box", "flat", "zone", "far", "near"}) do
                local o = SceneObject.Find(n)
                if o then Object.DestroyImmediate(o) end
            end
        )");
    }
}

// Unlike the point conversions, rayCast does not take its point as three numbers. Wrong types and
// surplus arguments must be refused with the same message.
TEST_F(CameraExtensions, RayCastTakesOnlyAPointAndAnOptionalDistance) {
    for (const char* call : {"cam:rayCast()", "cam:rayCast(1, 2, 3)", "cam:rayCast('centre')",
                             "cam:rayCast(centre, 'far')", "cam:rayCast(centre, 1, 2)"}) {
        SCOPED_TRACE(call);
        // select(2, ...) drops pcall's success flag and keeps the error message.
        const auto error = host.Eval<std::string>(std::string("select(2, pcall(function() return ") + call + " end))");
        EXPECT_NE(error.find("invalid arguments to method: Camera.rayCast"), std::string::npos) << error;
    }
}

// Each three-number method is compared with the camera's own method given the same point as a
// Vector3: 8 methods, 3 points and 2 projections make 48 comparisons. Equality is exact, with no
// tolerance. The camera is moved and turned so that an ignored transform would show, and the
// points include one off the screen with negative depth and one at depth zero.
TEST_F(CameraExtensions, ConversionsAreTheCamerasOwn) {
    host.RunLua(R"(
        cam.transform.position = Vector3.New(1, 2, -10)
        cam.transform.eulerAngles = Vector3.New(10, 20, 0)
        local pairs_ = {
            {"ScreenToViewportPointLua", "ScreenToViewportPoint"}, {"ScreenToWorldPointLua", "ScreenToWorldPoint"},
            {"WorldToScreenPointLua", "WorldToScreenPoint"}, {"WorldToViewportPointLua", "WorldToViewportPoint"},
            {"ViewportToScreenPointLua", "ViewportToScreenPoint"}, {"ViewportToWorldPointLua", "ViewportToWorldPoint"},
        }
        local rays = {{"ScreenPointToRayLua", "ScreenPointToRay"}, {"ViewportPointToRayLua", "ViewportPointToRay"}}
        local points = {{30, 70, 5}, {-400, 900, -3}, {0.25, 0.75, 0}}
        local function same(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
        mismatches = {}
        for _, orthographic in ipairs({false, true}) do
            cam.orthographic = orthographic
            for _, p in ipairs(points) do
                local v = Vector3.New(p[1], p[2], p[3])
                for _, m in ipairs(pairs_) do
                    local mine, theirs = cam[m[1]](cam, p[1], p[2], p[3]), cam[m[2]](cam, v)
                    if getmetatable(mine) ~= Vector3 or not same(mine, theirs) then mismatches[#mismatches + 1] = m[1] end
                end
                for _, m in ipairs(rays) do
                    local mine, theirs = cam[m[1]](cam, p[1], p[2], p[3]), cam[m[2]](cam, v)
                    if not same(mine.origin, theirs.origin) or not same(mine.direction, theirs.direction) then
                        mismatches[#mismatches + 1] = m[1]
                    end
                end
            end
        end
    )");
    // The names of the methods that differed are joined, so a failure prints which ones they were.
    EXPECT_EQ(host.Eval<std::string>("table.concat(mismatches, ' ')"), "");
    // Far outside the screen is not clamped.
    EXPECT_EQ(host.Eval<float>("cam:WorldToViewportPointLua(1000, 0, 0).x"),
              host.Eval<float>("cam:WorldToViewportPoint(Vector3.New(1000, 0, 0)).x"));
    // Two numbers are too few; the call must raise an error that names the method and not fill in
    // a third value.
    const auto error = host.Eval<std::string>("select(2, pcall(function() return cam:ScreenToWorldPointLua(1, 2) end))");
    EXPECT_NE(error.find("ScreenToWorldPointLua"), std::string::npos) << error;
}

}  // namespace
