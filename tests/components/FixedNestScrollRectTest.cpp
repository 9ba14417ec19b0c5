/*
 * Checks how a component on a nested scroll view decides, at each drag step, which of two views
 * stays enabled. The fixture builds a vertical list inside a horizontal pager and puts the
 * component on the list's object. One test plays a pointer script through the event system, and
 * the others call the drag handlers directly with a chosen delta. The component looks its views up
 * on a frame step, so tests that change the hierarchy must step before they expect new views. The
 * enabled flags are the main result watched: one view goes off during a drag, and both are on
 * again after it.
 */
#include "src/components/view/FixedNestScrollRect.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Screen.h"
#include "platform/engine/input/PointerScript.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/support/TestHost.h"
#include "tests/support/UILayout.h"

namespace {

using components::FixedNestScrollRect;
using engine::ScrollView;
using engine::Vector2;

using testsupport::PlaceInPixels;

// A vertical list (200 x 200 over 200 x 1000 items, showing their top) inside a horizontal pager
// (200 x 200 over 600 x 200 pages, showing the first), on an overlay canvas.
class NestedScroll : public testing::Test {
protected:
    NestedScroll() {
        // The resolution is global state, so the destructor resets it for the tests that follow.
        engine::Screen::SetResolution(400, 300);
        engine::World& world = host.World();
        engine::SceneObject* ui = world.CreateObject("ui");
        ui->AddComponent<engine::Canvas>();
        pager = MakeView(*ui, "pager", {0, 0, 200, 200}, {600, 200}, true, false);
        // pages() reads the pager's content, so the pager has to exist before the list can be
        // placed inside it.
        list = MakeView(pages(), "list", {0, 0, 200, 200}, {200, 1000}, false, true);
        // Normalized y 1 is the top. The items are 1000 tall in a 200 view, so the content's
        // anchored y becomes -800, the start value for the positions in the drag test.
        list->SetNormalizedPosition({0, 1});
        nest = list->GetSceneObject().AddComponent<FixedNestScrollRect>();
        // One frame lets the component find its two views before a test body looks at them.
        host.Step();
    }
    ~NestedScroll() override { engine::Screen::Reset(); }

    ScrollView* MakeView(engine::SceneObject& parent, const std::string& name, engine::Rect area, Vector2 size,
                         bool horizontal, bool vertical) {
        engine::SceneObject& view = *host.World().CreateObject(name, &parent.GetTransform());
        PlaceInPixels(view, area);
        view.AddComponent<engine::Image>();
        engine::SceneObject& content = *host.World().CreateObject(name + " content", &view.GetTransform());
        auto* scroll = view.AddComponent<ScrollView>();
        // The content starts with its lower left corner on the view's corner, which is why the
        // list shows its bottom until the constructor scrolls it up.
        scroll->content = &PlaceInPixels(content, {0, 0, size.x, size.y});
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        return scroll;
    }
    engine::SceneObject& pages() const { return pager->content->GetSceneObject(); }
    Vector2 PagesAt() const { return pager->content->GetAnchoredPosition(); }
    Vector2 ItemsAt() const { return list->content->GetAnchoredPosition(); }
    // Gives both enabled flags as one text, inner view first: "inner/-" means that only the list
    // is on.
    std::string States() const {
        return std::string(list->IsEnabled() ? "inner" : "-") + "/" + (pager->IsEnabled() ? "outer" : "-");
    }

    testsupport::TestHost host;
    ScrollView* pager;
    ScrollView* list;
    FixedNestScrollRect* nest;
};

TEST_F(NestedScroll, FindsTheTwoViewsNearestFirst) {
    EXPECT_EQ(nest->GetInnerScroll(), list);
    EXPECT_EQ(nest->GetOuterScroll(), pager);
}

// Each drag step goes to the outer view first, then only the view along its direction stays on.
TEST_F(NestedScroll, DragStepsSwitchTheViewsAndMoveOnlyTheEnabledOne) {
    struct Expect {
        Vector2 to;
        const char* states;
        Vector2 pages;
        Vector2 items;
    };
    // Each row holds the state after one move. The press is at {100, 100}, so the first move is 15
    // up and takes the items from -800 to -785. The second is 30 left and 2 up: the list, still
    // on, takes the 2, and the pager is switched on too late to take the 30. It moves only with
    // the next 30, to -30.
    const Expect steps[] = {
        {{100, 115}, "inner/-", {0, 0}, {0, -785}},    // begins the drag; up: the list
        {{70, 117}, "-/outer", {0, 0}, {0, -783}},     // sideways: the list still took this step
        {{40, 117}, "-/outer", {-30, 0}, {0, -783}},   // the pager moves
        {{40, 127}, "inner/-", {-30, 0}, {0, -783}},   // up, but the list was off for this step
        {{40, 137}, "inner/-", {-30, 0}, {0, -773}},
    };
    engine::PointerScript script;
    // Script frames are absolute frame numbers. The press falls on the next step, the five moves
    // on one step each and the release on the one after, which matches the Step calls below: one
    // before the loop, one per row and one at the end.
    const std::int64_t first = host.World().GetClock().frameCount() + 1;
    script.Press(first, {100, 100});
    for (std::size_t i = 0; i < std::size(steps); ++i) script.Move(first + 1 + static_cast<std::int64_t>(i), steps[i].to);
    script.Release(first + 1 + static_cast<std::int64_t>(std::size(steps)));
    host.Events().Play(script);
    host.Step();
    for (const Expect& step : steps) {
        host.Step();
        EXPECT_EQ(States(), step.states) << step.to.x << "," << step.to.y;
        EXPECT_EQ(PagesAt(), step.pages) << step.to.x << "," << step.to.y;
        EXPECT_EQ(ItemsAt(), step.items) << step.to.x << "," << step.to.y;
    }
    host.Step();
    EXPECT_EQ(States(), "inner/outer");
}

struct AngleCase {
    Vector2 delta;
    bool sideways;
};

// A step is sideways only strictly between 45 and 135 degrees from up. {1, 1} and {1, -1} lie
// exactly on the bounds and are not sideways, {2, -1} is at about 117 and is. {-3, 0} gives 90,
// since the angle has no sign, and a zero step counts as not sideways.
TEST_F(NestedScroll, AngleRuleWithStrictBounds) {
    const AngleCase cases[] = {{{1, 1}, false},  {{1, -1}, false}, {{0, 0}, false},
                               {{0, -5}, false}, {{-3, 0}, true},  {{2, -1}, true}};
    EXPECT_EQ(FixedNestScrollRect::AngleFromUp({1, 1}), 45.0f);
    EXPECT_EQ(FixedNestScrollRect::AngleFromUp({1, -1}), 135.0f);
    for (const bool vertical : {true, false}) {
        // Changing this one flag swaps the roles. With a vertical inner view the sideways step
        // {-3, 0} leaves the outer view on; with the flag off the same step leaves the inner one
        // on.
        list->vertical = vertical;
        engine::PointerEventData data;
        nest->OnBeginDrag(data);
        for (const AngleCase& c : cases) {
            data.delta = c.delta;
            nest->OnDrag(data);
            // The view along the step's direction is the one left on.
            const bool innerOn = c.sideways != vertical;
            EXPECT_EQ(States(), innerOn ? "inner/-" : "-/outer") << c.delta.x << "," << c.delta.y << " " << vertical;
        }
        nest->OnEndDrag(data);
        EXPECT_EQ(States(), "inner/outer");
    }
}

TEST_F(NestedScroll, ReparentingPicksTheNewViewsOnTheNextFrame) {
    ScrollView* other = MakeView(*host.World().Find("ui"), "other", {200, 0, 200, 200}, {200, 600}, false, true);
    list->GetTransform().SetParent(&other->content->GetTransform(), false);
    // The move alone changes nothing yet: until the next frame the component keeps the views it
    // found before.
    EXPECT_EQ(nest->GetOuterScroll(), pager);
    host.Step();
    EXPECT_EQ(nest->GetOuterScroll(), other);
    EXPECT_EQ(nest->GetInnerScroll(), list);
}

TEST_F(NestedScroll, WithOneViewDragsPassBy) {
    // The new parent has no scroll view above it, so there is no outer view. The sideways delta
    // below would switch the list off if there were a pair, yet both views stay on.
    list->GetTransform().SetParent(&host.World().Find("ui")->GetTransform(), false);
    host.Step();
    EXPECT_EQ(nest->GetOuterScroll(), nullptr);
    engine::PointerEventData data;
    data.delta = {-3, 0};
    nest->OnBeginDrag(data);
    nest->OnDrag(data);
    nest->OnEndDrag(data);
    EXPECT_EQ(States(), "inner/outer");
}

TEST_F(NestedScroll, RootObjectNeverLooksUp) {
    auto* root = host.World().CreateObject("root");
    root->AddComponent<ScrollView>();
    // The object has a scroll view of its own, but without a parent the component finds not even
    // that one. The drag calls below have no expectations: they must simply run with both views
    // null.
    auto* lone = root->AddComponent<FixedNestScrollRect>();
    host.Step();
    EXPECT_EQ(lone->GetInnerScroll(), nullptr);
    engine::PointerEventData data;
    lone->OnBeginDrag(data);
    lone->OnDrag(data);
    lone->OnEndDrag(data);
}

TEST_F(NestedScroll, DestroyedInnerViewIsNothingToSwitch) {
    // Only the list's scroll view goes; its object and the component live on. No frame follows, so
    // the component still refers to the dead view. The checks read the pager directly because
    // States() would use the dead list pointer.
    host.World().DestroyImmediate(list);
    engine::PointerEventData data;
    data.delta = {0, 5};
    nest->OnBeginDrag(data);
    nest->OnDrag(data);
    EXPECT_FALSE(pager->IsEnabled()) << "an up step leaves the outer view off";
    nest->OnEndDrag(data);
    EXPECT_TRUE(pager->IsEnabled());
}

}  // namespace
