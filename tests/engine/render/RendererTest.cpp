/*
 * Checks when renderers count as visible and how the other behaviours on their object hear of a
 * change. The shared fixture puts one camera and one sprite in the world, with a recorder on the
 * sprite that appends each event to a log. FrameEvents() empties the log, runs a frame and returns
 * what was raised, so a test changes the scene first and then compares one frame's events.
 * Separate tests cover handlers that throw or destroy objects, the bounds used for culling, and
 * sorting layer lookup.
 */
#include "platform/engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/render/MeshRenderer.h"

using engine::Camera;
using engine::SpriteRenderer;

namespace {

using Log = std::vector<std::string>;

// Appends "label:visible" or "label:invisible" to a log that belongs to the test. Several
// recorders can share one log, which then also shows the order in which they were called.
class VisibilityRecorder : public engine::Behaviour {
public:
    VisibilityRecorder(Log& log, std::string label) : log_(log), label_(std::move(label)) {}
    std::function<void()> onVisible;

    void OnBecameVisible() override {
        log_.push_back(label_ + ":visible");
        // Runs after the entry is logged, so the event is on record even when the hook throws.
        if (onVisible) onVisible();
    }
    void OnBecameInvisible() override { log_.push_back(label_ + ":invisible"); }

private:
    Log& log_;
    std::string label_;
};

// Its members are public, and AddCamera is made public too, because the steps of the visibility
// cases are free lambdas that work on a RendererTest&.
class RendererTest : public enginetest::RenderFixture {
public:
    using RenderFixture::AddCamera;

    // The base constructor has already installed the render step. No frame runs here, so the
    // sprite's first visible event is still to come when a test starts.
    RendererTest() {
        camera = AddCamera("cam", enginetest::kBlack);
        sprite = AddSprite("sprite", {0, 0, 0}, {2, 2}, enginetest::kRed);
        recorder = sprite->GetSceneObject().AddComponent<VisibilityRecorder>(log, "sprite");
    }

    // The events of one frame.
    Log FrameEvents() {
        // Drops what earlier frames logged, so the result holds this frame alone.
        log.clear();
        Frame();
        return log;
    }

    Log log;
    Camera* camera;
    SpriteRenderer* sprite;
    VisibilityRecorder* recorder;
};

const Log kVisible{"sprite:visible"};
const Log kInvisible{"sprite:invisible"};
const Log kNothing{};

// A scenario of one or more steps. They run in order on the same scene, so each starts from the
// state the one before it left.
struct VisibilityCase {
    const char* name;
    // Runs between frames; returns the events the next frame must raise.
    std::vector<std::function<Log(RendererTest&)>> steps;
};

void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class RendererVisibility : public RendererTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(RendererVisibility, RaisesEventsOnChange) {
    // An ASSERT, because the steps only make sense from a sprite that is already visible.
    ASSERT_EQ(FrameEvents(), kVisible) << "first frame";
    EXPECT_TRUE(sprite->IsVisible());
    int step = 0;
    for (const auto& run : GetParam().steps) {
        // Kept apart from the comparison: the step must change the scene before the frame runs,
        // and the arguments of one call have no fixed order of evaluation.
        const Log expected = run(*this);
        EXPECT_EQ(FrameEvents(), expected) << "after step " << step++;
    }
}

// Events mark changes and not states: a step that leaves the sprite seen, or leaves it unseen,
// expects an empty log.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererVisibility,
    testing::Values(
        VisibilityCase{"StayingInViewRaisesNothingMore", {[](RendererTest&) { return kNothing; }}},
        VisibilityCase{"LeavingAndEnteringTheView",
                       {[](RendererTest& t) {
                            // The camera shows x from -10 to 10, and the sprite now spans 29 to
                            // 31.
                            t.sprite->GetTransform().SetPosition({30, 0, 0});
                            return kInvisible;
                        },
                        [](RendererTest& t) {
                            // From one place out of view to another: still invisible, so no second
                            // event.
                            t.sprite->GetTransform().SetPosition({40, 0, 0});
                            return kNothing;
                        },
                        [](RendererTest& t) {
                            // Spans 9.5 to 11.5, so it overlaps the view, which ends at x = 10.
                            t.sprite->GetTransform().SetPosition({10.5f, 0, 0});  // half inside
                            return kVisible;
                        }}},
        VisibilityCase{"DisablingAndEnablingTheRenderer",
                       {[](RendererTest& t) {
                            t.sprite->SetEnabled(false);
                            return kInvisible;
                        },
                        [](RendererTest& t) {
                            t.sprite->SetEnabled(true);
                            return kVisible;
                        }}},
        VisibilityCase{"DeactivatingTheObject",
                       {[](RendererTest& t) {
                            t.sprite->GetSceneObject().SetActive(false);
                            return kInvisible;
                        },
                        [](RendererTest& t) {
                            t.sprite->GetSceneObject().SetActive(true);
                            return kVisible;
                        }}},
        VisibilityCase{"DisablingTheOnlyCamera",
                       {[](RendererTest& t) {
                            // The sprite itself is unchanged; it turns invisible because no camera
                            // is left to see it.
                            t.camera->SetEnabled(false);
                            return kInvisible;
                        },
                        [](RendererTest& t) {
                            t.camera->SetEnabled(true);
                            return kVisible;
                        }}},
        VisibilityCase{"LeavingOneCameraWhileAnotherSeesIt",
                       {[](RendererTest& t) {
                            Camera* second = t.AddCamera("second", enginetest::kBlack);
                            // This camera shows x from 20 to 40, so the sprite at 0 is still seen
                            // by the first one alone.
                            second->GetTransform().SetPosition({30, 0, -10});
                            return kNothing;
                        },
                        [](RendererTest& t) {
                            // Leaves the first view and enters the second between two frames.
                            // Visibility is taken over the cameras together, so nothing changes.
                            t.sprite->GetTransform().SetPosition({30, 0, 0});
                            return kNothing;
                        },
                        [](RendererTest& t) {
                            // Beyond both views, the further of which ends at x = 40.
                            t.sprite->GetTransform().SetPosition({60, 0, 0});
                            return kInvisible;
                        }}},
        VisibilityCase{"CullingMaskHidesTheLayer",
                       {[](RendererTest& t) {
                            t.sprite->GetSceneObject().SetLayer(3);
                            // Clears only the bit of layer 3, so the camera still draws the other
                            // layers.
                            t.camera->SetCullingMask(~(1 << 3));
                            return kInvisible;
                        }}},
        VisibilityCase{"DisabledBehaviourStillHearsIt",
                       {[](RendererTest& t) {
                            // Both are disabled before the same frame, yet the recorder must still
                            // log the event.
                            t.recorder->SetEnabled(false);
                            t.sprite->SetEnabled(false);
                            return kInvisible;
                        }}}),
    [](const auto& info) { return info.param.name; });

// Recorders on one object are called in the order they were added.
TEST_F(RendererTest, EveryBehaviourOfTheObjectHearsIt) {
    sprite->GetSceneObject().AddComponent<VisibilityRecorder>(log, "second");
    EXPECT_EQ(FrameEvents(), (Log{"sprite:visible", "second:visible"}));
}

// The first handler throws after logging. The second still gets its event, the console error names
// both the method and the exception text, and the next frame does not raise the failed event
// again.
TEST_F(RendererTest, AFailingHandlerIsReportedAndTheOthersStillRun) {
    engine::ConsoleRecorder console;
    recorder->onVisible = [] { throw std::runtime_error("script error"); };
    sprite->GetSceneObject().AddComponent<VisibilityRecorder>(log, "second");
    EXPECT_EQ(FrameEvents(), (Log{"sprite:visible", "second:visible"}));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "VisibilityRecorder.OnBecameVisible"));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "script error"));
    EXPECT_EQ(FrameEvents(), kNothing);
}

// The other sprite spans x 0 to 2 and is in view, so it is destroyed while this frame's visibility
// events are being handed out. The frame after it must cope with the missing renderer.
TEST_F(RendererTest, HandlersMayDestroyWhatTheyAreTold) {
    SpriteRenderer* other = AddSprite("other", {1, 0, 0}, {2, 2}, enginetest::kBlue);
    recorder->onVisible = [&] { world.DestroyImmediate(&other->GetSceneObject()); };
    EXPECT_EQ(FrameEvents(), kVisible);
    EXPECT_EQ(FrameEvents(), kNothing);
}

TEST_F(RendererTest, ObjectWithoutRendererHearsNothing) {
    Log own;
    world.CreateObject("empty")->AddComponent<VisibilityRecorder>(own, "empty");
    Frame();
    Frame();
    EXPECT_TRUE(own.empty());
}

TEST_F(RendererTest, MeshRendererUsesItsScaledBounds) {
    auto* mesh = world.CreateObject("mesh")->AddComponent<engine::MeshRenderer>();
    // Unscaled, the bounds start at x = 11.5, beyond the view's edge at 10.
    mesh->GetTransform().SetPosition({12, 0, 0});
    Frame();
    EXPECT_FALSE(mesh->IsVisible());
    mesh->GetTransform().SetLocalScale({5, 1, 1});  // reaches back to x = 9.5
    Frame();
    EXPECT_TRUE(mesh->IsVisible());
    // The scale of 5 applies to the local centre and extents alike: -3 * 5 = -15 and 0.1 * 5 =
    // 0.5.
    mesh->SetLocalBounds({{-3, 0, 0}, {0.1f, 0.1f, 0.1f}});  // centre at x = 12 - 15
    Frame();
    EXPECT_TRUE(mesh->IsVisible());
    EXPECT_NEAR(mesh->GetBounds().center.x, -3.0f, 1e-4f);
    EXPECT_NEAR(mesh->GetBounds().extents.x, 0.5f, 1e-4f);
}

// Unknown names and ids fall back to the default layer, and defining a known name again returns
// its id. The fixture resets the layers, so "Front" is the first one after the default and has
// value 1.
TEST_F(RendererTest, SortingLayerByNameAndId) {
    const int front = engine::SortingLayer::Define("Front");
    sprite->SetSortingLayerName("Front");
    EXPECT_EQ(sprite->GetSortingLayerID(), front);
    EXPECT_EQ(sprite->GetSortingLayerName(), "Front");
    sprite->SetSortingLayerName("Nowhere");
    EXPECT_EQ(sprite->GetSortingLayerName(), "Default");
    sprite->SetSortingLayerID(front);
    EXPECT_EQ(sprite->GetSortingLayerName(), "Front");
    sprite->SetSortingLayerID(12345);
    EXPECT_EQ(sprite->GetSortingLayerID(), engine::SortingLayer::kDefaultId);
    EXPECT_EQ(engine::SortingLayer::Define("Front"), front);
    EXPECT_EQ(engine::SortingLayer::GetLayerValueFromID(front), 1);
    EXPECT_THROW(engine::SortingLayer::Define(""), std::invalid_argument);
}

}  // namespace
